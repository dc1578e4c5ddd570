// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// What the real-window tests know of the program's window from outside.
constexpr QRgb windowColour = 0xffefffd7;
inline const QString windowTitle = QStringLiteral("Reconnaissance auditive de battues");

// Anything but the bare window colour within `box`.
inline bool hasInk(const QImage& shot, const QRect& box) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (shot.pixel(x, y) != windowColour) {
                return true;
            }
        }
    }
    return false;
}
