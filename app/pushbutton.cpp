// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace app {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {}

void PushButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    event->accept();
}

void PushButton::mouseReleaseEvent(QMouseEvent* event) {
    QPushButton::mouseReleaseEvent(event);
    event->accept();
}

void PushButton::hideEvent(QHideEvent* event) {
    // Qt moves the focus on only after this event, and only if this button still has it.
    if (window()->focusWidget() == this) {
        window()->setFocus(Qt::OtherFocusReason);
    }
    QPushButton::hideEvent(event);
}

// QPushButton takes Return and Enter only as a dialog's default button.
void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace app
