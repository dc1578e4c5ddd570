// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services.h"

#include "resultsfile.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QThread>

namespace app {

namespace {
void stopBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, {}, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The box would wrap a long message, and a path with it, at its slashes.
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped()));
    // A button made from its text: a standard OK button may carry the theme's icon.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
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
        // Leaves the event loop when control gets back to it, and keeps any new nested loop
        // (a menu, an error box) from running meanwhile.
        [] { QCoreApplication::exit(0); },
    };
}

} // namespace app
