// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfit.h"

#include <QScreen>
#include <QWidget>

namespace bilan {

namespace {
// Room for a window manager's title bar and borders, unknown until the window is shown.
constexpr QSize frameAllowance(16, 48);
} // namespace

void fitWindowToScreen(QWidget* window, QSize preferred) {
    const QSize free = window->screen()->availableGeometry().size();
    const QSize room = free - frameAllowance;
    if (preferred.width() <= room.width() && preferred.height() <= room.height()) {
        window->resize(preferred);
        return;
    }
    // The size the window takes back when the teacher restores it.
    window->resize(preferred.boundedTo(room));
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace bilan
