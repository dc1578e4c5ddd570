// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

namespace app {

// The layout is in screen pixels and must never be scaled: call before the QApplication
// exists. Also drops the variables that would scale it anyway.
void disableHighDpiScaling();

// Top-left corner that centres a window on a screen, each coordinate raised to 0.
QPoint centredPosition(QSize screen, QSize window);

} // namespace app
