// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace app {

// A one-line text that never wraps. An auto-sized label takes the size of its text from its
// top-left corner, text left-aligned; a fixed one keeps its box and centres its text at the
// top, clipped. An opaque label fills its box with its background first.
// It swallows every mouse press so that none reaches the window behind it.
class Label : public QWidget {
  public:
    enum class Sizing { Auto, Fixed };

    Label(Sizing sizing, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setTextColour(const QColor& colour);
    void setBackground(const QColor& colour); // makes the label opaque

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fitText();

    Sizing sizing_;
    QString text_;
};

} // namespace app
