// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>

class QPaintDevice;

namespace staff {

// Device pixels per window pixel on `device`, as a whole number, 1 at least: the program
// follows the screen's scale in whole steps only.
int wholeRatio(const QPaintDevice& device);

// `picture` with each pixel an exact square of `ratio` × `ratio` device pixels, never smoothed,
// marked as drawn at that ratio so that it keeps its size in window pixels.
QImage pixelScaled(const QImage& picture, int ratio);

// The window pixel under a pointer position: on a scaled screen the pointer stands on a device
// pixel, a fraction of a window pixel, which belongs to the window pixel it lies in.
QPoint pixelUnder(QPointF position);

} // namespace staff
