// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processingpoint.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace app {

namespace {
int runningProcessingPoints = 0; // one user-interface thread: no lock needed
} // namespace

void processingPoint() {
    if (runningProcessingPoints == deepestProcessingPoint) {
        return;
    }
    // No exception crosses Qt's event handling: every handler ends at the handler boundary.
    ++runningProcessingPoints;
    QCoreApplication::processEvents();
    // Events posted by the handlers that just ran (repaints above all) are pending too.
    QCoreApplication::sendPostedEvents();
    --runningProcessingPoints;
    QGuiApplication::sync();
}

} // namespace app
