#include "services.h"

#include "resultsfile.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QThread>

namespace app {

namespace {
void stopBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
} // namespace

Services realServices(drill::Clock& clock) {
    return Services{
        clock,
        [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
        stopBox,
        [](QMenu& menu, QPoint screenPos) { return menu.exec(screenPos); },
        [] { return QDateTime::currentDateTime(); },
        QLocale::system(),
        results::ResultsFile::defaultFolder(),
    };
}

} // namespace app
