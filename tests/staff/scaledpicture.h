// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "noteshape.h"
#include "pictures.h"

#include <QImage>
#include <QString>

#include <array>

// The single staff Image1 as the window shows it at scale 1 with notes on the staff steps
// `steps` (notes 1 to 8): the picture that a scaled window must show with every pixel doubled.
inline QImage staffWithNotes(const std::array<int, 8>& steps) {
    QImage image = staff::picture(staff::Picture::Image1).convertToFormat(QImage::Format_RGB32);
    for (int i = 1; i <= 8; ++i) {
        for (const staff::Run& run : staff::noteRuns(staff::columnOfNote(i), steps[i - 1], false)) {
            for (int x = run.x; x < run.x + run.length; ++x) {
                if (image.rect().contains(x, run.y)) {
                    image.setPixel(x, run.y, 0xff000000);
                }
            }
        }
    }
    return image;
}

// Where `shown` (device pixels, `picture`'s top-left corner at `origin`) is not `picture` with
// each pixel a square of `ratio` × `ratio` device pixels, or an empty text. Pixels of `picture`
// that are not opaque are left out: what shows through them is not the picture's.
inline QString firstScaledDifference(const QImage& shown, QPoint origin, const QImage& picture,
                                     int ratio) {
    for (int y = 0; y < picture.height() * ratio; ++y) {
        for (int x = 0; x < picture.width() * ratio; ++x) {
            const QRgb expected = picture.pixel(x / ratio, y / ratio);
            const QRgb got = shown.pixel(origin + QPoint(x, y));
            if (qAlpha(expected) == 255 && (got | 0xff000000) != expected) {
                return QStringLiteral("picture pixel (%1, %2), device pixel (%3, %4): #%5, not #%6")
                    .arg(x / ratio)
                    .arg(y / ratio)
                    .arg(x)
                    .arg(y)
                    .arg(got & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(expected & 0xffffff, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}
