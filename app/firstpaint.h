// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace app {

// Runs `then` on the window's thread once `window` has been painted for the first time, so
// that whatever it starts costs the pupil no wait for the window.
void afterFirstPaint(QWidget* window, std::function<void()> then);

} // namespace app
