// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "staffreader.h"

namespace staffreader {

bool isInk(QRgb pixel) {
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

std::optional<int> noteStep(const QImage& window, int i) {
    const int x = 55 + 60 * i;
    // A head row has ink at x - 4; staff and ledger lines also have it at x - 8, a head does not.
    int first = -1;
    int last = -1;
    for (int y = 30; y < 155; ++y) {
        if (isInk(window.pixel(x - 4, y)) && !isInk(window.pixel(x - 8, y))) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    if (first < 0 || last - first != 2) {
        return std::nullopt;
    }
    const int centre = first + 1;
    if ((96 - centre) % 3 != 0) {
        return std::nullopt;
    }
    return (96 - centre) / 3;
}

} // namespace staffreader
