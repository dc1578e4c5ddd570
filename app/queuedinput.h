// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace app {

// A press goes to what the pupil could see when it was made. A hidden control that a handler
// shows again lets presses pass through it to what lies beneath, as they would while it was
// hidden, until the user-interface thread next waits for input: whatever input is handled
// before that was queued before the control could be seen. Does nothing to a shown control.
void showOverQueuedInput(QWidget* control);

// The thread is about to wait for input (the event loop has nothing left, or a pause begins):
// every control shown since takes presses again.
void inputWaitBegins();

// Calls inputWaitBegins whenever the event loop of this thread is about to wait.
void followEventLoop();

} // namespace app
