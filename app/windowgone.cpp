// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowgone.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace app {

bool WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    QWindow* window = window_.windowHandle();
    if (window && destroyed->window == window->winId()) {
        // Posted to the window as the window system's close is, so that it runs through the
        // same steps: no tally logged, the program ended once the running flows return.
        QCoreApplication::postEvent(window, new QCloseEvent);
    }
    return false;
}

} // namespace app
