// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointeronpixels.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>

namespace app {

namespace {

bool isMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

} // namespace

// Only mouse events aimed at a window object are rewritten. Each is moved down to the whole window
// pixel its position lies in, and the same offset is applied to the scene and global positions so
// that all three stay consistent.
bool PointerOnPixels::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType() || !isMouseEvent(event->type())) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->position();
    // For example, at scale 2 a position of (10.5, 3.0) gives an offset of (-0.5, 0), so the event
    // is sent again at (10, 3).
    const QPointF offset(std::floor(at.x()) - at.x(), std::floor(at.y()) - at.y());
    if (offset.isNull()) {
        return false; // already on a window pixel, as at scale 1
    }
    QMouseEvent onPixel(mouse->type(), at + offset, mouse->scenePosition() + offset,
                        mouse->globalPosition() + offset, mouse->button(), mouse->buttons(),
                        mouse->modifiers(), mouse->pointingDevice());
    onPixel.setTimestamp(mouse->timestamp());
    // The copy passes through this filter too, but its offset is null, so it goes on to the
    // window.
    QCoreApplication::sendEvent(watched, &onPixel);
    // The original is consumed, and its acceptance is taken from the copy.
    event->setAccepted(onPixel.isAccepted());
    return true;
}

} // namespace app
