// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagecontrol.h"

#include "devicepixels.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace staff {

ImageControl::ImageControl(std::function<QImage()> decode, QWidget* parent)
    : QWidget(parent), decode_(std::move(decode)) {}

void ImageControl::setPressHandler(std::function<void(QPoint)> handler) {
    pressHandler_ = std::move(handler);
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        // In the window's own pixel format: a one-bit picture would be converted at every
        // paint, on threads that the first paint starts for it.
        picture_ = decode_().convertToFormat(QImage::Format_RGB32);
    }
    QPainter painter(this);
    const int ratio = wholeRatio(*painter.device());
    if (shown_.isNull() || shown_.devicePixelRatio() != ratio) {
        shown_ = pixelScaled(picture_, ratio);
    }
    painter.drawImage(0, 0, shown_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (pressHandler_) {
        pressHandler_(pixelUnder(event->position()));
    }
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace staff
