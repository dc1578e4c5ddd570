// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace app {

// How deep processing points may nest: a handler run at one may have events handled at its
// own, and so on down to this depth. Deeper, the events wait for the enclosing processing
// point, so that thousands of queued presses are handled one after the other instead of each
// inside the previous one's processing point.
constexpr int deepestProcessingPoint = 3;

// Has Qt handle every pending event, input and repaint alike, and hands what was painted to
// the window system, so that a blocking pause right after it shows the current picture.
// Does nothing when `deepestProcessingPoint` processing points are already running.
void processingPoint();

} // namespace app
