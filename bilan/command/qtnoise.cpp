// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtnoise.h"

#include <QtGlobal>

namespace bilan {

namespace {

// Holds the handler that was installed before ours; passSeriousOnly forwards critical and fatal
// messages to it.
QtMessageHandler previousHandler = nullptr;

void passSeriousOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        previousHandler(type, context, message);
    }
}

} // namespace

void dropQtNoise() {
    // The comparison keeps a second call from storing passSeriousOnly as its own predecessor,
    // which would make it call itself.
    if (const QtMessageHandler previous = qInstallMessageHandler(passSeriousOnly);
        previous != passSeriousOnly) {
        previousHandler = previous;
    }
}

} // namespace bilan
