// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace app {

// The layout is in window pixels, drawn on the screen at its scale in whole steps, so that
// every pixel of the staff, the notes and the glyphs is a square of device pixels. Call before
// the QApplication exists: Qt rounds the scale it reads from the platform (Xft.dpi, physical
// DPI), whatever rounding the environment asks for; the factors that the environment gives
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), which Qt takes as they are and multiplies
// together, are rounded here, each to a whole step.
void followScreenScaleInWholeSteps();

// A scale factor rounded to the nearest whole one, halves up, never below 1.
int wholeScale(double factor);

// A QT_SCREEN_SCALE_FACTORS value ("1.5", "eDP-1=1.5;HDMI-1=1") with every factor rounded to
// a whole one; entries Qt would not read are left as they are.
QString wholeScreenFactors(const QString& factors);

// Top-left corner that centres a window on a screen, each coordinate raised to 0.
QPoint centredPosition(QSize screen, QSize window);

} // namespace app
