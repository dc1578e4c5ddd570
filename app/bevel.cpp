// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bevel.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // drawRect(x, y, w, h) with a 1-pixel pen covers columns x .. x + w.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(1, 1, width() - 2, height() - 2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(0, 0, width() - 2, height() - 2);
}

void Bevel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace app
