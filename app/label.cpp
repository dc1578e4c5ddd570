// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace app {

Label::Label(Sizing sizing, QWidget* parent) : QWidget(parent), sizing_(sizing) {
    fitText();
}

void Label::setText(const QString& text) {
    // An unchanged text returns early, so neither a resize nor a repaint follows.
    if (text == text_) {
        return;
    }
    text_ = text;
    fitText();
    update();
}

void Label::setTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void Label::setBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    // A fixed label centres its text: a 100-wide box and a 60-wide text give x = 20. A text wider
    // than the box gives a negative x and is clipped on both sides.
    const int x = sizing_ == Sizing::Auto ? 0 : (width() - metrics.horizontalAdvance(text_)) / 2;
    // With the baseline at the ascent, the text's top meets the label's top.
    painter.drawText(x, metrics.ascent(), text_);
}

void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Label::changeEvent(QEvent* event) {
    // A font change re-measures an auto-sized label, so setting a font resizes it even before any
    // text is set.
    if (event->type() == QEvent::FontChange) {
        fitText();
    }
    QWidget::changeEvent(event);
}

void Label::fitText() {
    if (sizing_ == Sizing::Auto) {
        const QFontMetrics metrics(font());
        resize(metrics.horizontalAdvance(text_), metrics.height());
    }
}

} // namespace app
