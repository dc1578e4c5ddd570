#include "imagecontrol.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace staff {

ImageControl::ImageControl(Picture picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void ImageControl::setPressHandler(std::function<void(QPoint)> handler) {
    pressHandler_ = std::move(handler);
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (decoded_.isNull()) {
        decoded_ = staff::picture(picture_);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, decoded_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (pressHandler_) {
        pressHandler_(event->position().toPoint());
    }
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace staff
