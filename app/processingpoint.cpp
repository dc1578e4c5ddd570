#include "processingpoint.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace app {

void processingPoint() {
    QCoreApplication::processEvents();
    // Events posted by the handlers that just ran (repaints above all) are pending too.
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
}

} // namespace app
