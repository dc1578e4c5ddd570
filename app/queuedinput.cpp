// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "queuedinput.h"

#include <QAbstractEventDispatcher>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {
// QPointer entries turn null if their control is deleted before the next wait.
QList<QPointer<QWidget>> shownOverQueuedInput; // one user-interface thread: no lock needed
} // namespace

void showOverQueuedInput(QWidget* control) {
    if (!control->isHidden()) {
        return;
    }
    // The control is made transparent to the mouse before it is shown, so input already queued
    // reaches what lies beneath it.
    control->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    control->show();
    shownOverQueuedInput.append(control);
}

void inputWaitBegins() {
    for (const QPointer<QWidget>& control : std::as_const(shownOverQueuedInput)) {
        if (control) {
            control->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
    }
    // Emptying the list restores each control only once; it can be listed again only after being
    // hidden again.
    shownOverQueuedInput.clear();
}

void followEventLoop() {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &inputWaitBegins);
}

} // namespace app
