// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "noteshape.h"

#include <QImage>
#include <QRect>
#include <QStringList>

#include <vector>

// ASCII pictures of an area, 'X' for black ink and '.' for anything else, row by row.
inline QStringList inkGrid(const QImage& image, const QRect& area) {
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x) {
            row += image.pixel(x, y) == 0xff000000 ? 'X' : '.';
        }
        rows << row;
    }
    return rows;
}

inline QStringList inkGrid(const std::vector<staff::Run>& runs, const QRect& area) {
    QImage image(area.right() + 1, area.bottom() + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const staff::Run& run : runs) {
        for (int x = run.x; x < run.x + run.length; ++x) {
            image.setPixel(x, run.y, 0xff000000);
        }
    }
    return inkGrid(image, area);
}
