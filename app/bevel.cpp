// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bevel.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {}

namespace {

// The outline of columns left .. right and rows top .. bottom, one window pixel wide: filled
// rectangles stay whole device pixels at any whole scale, where a pen's line would not.
void outline(QPainter& painter, QRect box, const QColor& colour) {
    painter.fillRect(box.left(), box.top(), box.width(), 1, colour);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, colour);
    painter.fillRect(box.left(), box.top(), 1, box.height(), colour);
    painter.fillRect(box.right(), box.top(), 1, box.height(), colour);
}

} // namespace

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect shadow(0, 0, width() - 1, height() - 1);
    outline(painter, shadow.translated(1, 1), palette().color(QPalette::Light));
    outline(painter, shadow, palette().color(QPalette::Dark));
}

void Bevel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace app
