// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace bilan {

// Gives a top-level window its preferred size where that fits the screen's free area with room
// for a frame; elsewhere the window starts maximized, which the window manager fits to the free
// area frame included.
void fitWindowToScreen(QWidget* window, QSize preferred);

} // namespace bilan
