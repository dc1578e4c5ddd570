// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicepixels.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace staff {

int wholeRatio(const QPaintDevice& device) {
    // qRound: 1.25 gives 1 and 1.5 gives 2; a ratio below 0.5 would give 0, hence the floor of 1.
    return std::max(1, qRound(device.devicePixelRatio()));
}

QImage pixelScaled(const QImage& picture, int ratio) {
    if (ratio <= 1 || picture.isNull()) {
        return picture;
    }
    QImage scaled =
        picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A 10×8 picture at ratio 2 becomes 20×16 device pixels yet still draws as 10×8.
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

QPoint pixelUnder(QPointF position) {
    // floor rather than truncation: x = -0.5 lies in pixel -1, not 0.
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace staff
