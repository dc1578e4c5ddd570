// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace staff {

// Shows its picture unscaled from its top-left corner, clipped to its box; where the picture
// is smaller than the box the parent's background shows. On a screen scaled in whole steps,
// each of its pixels is a square of device pixels. Swallows every mouse press, handing
// it to the press handler, if any, in the control's own coordinates.
class ImageControl : public QWidget {
  public:
    // `decode` gives the picture. It runs once, when the control is first painted: most of the
    // window's pictures stay hidden at start-up, and decoding them would delay its first paint.
    ImageControl(std::function<QImage()> decode, QWidget* parent);
    void setPressHandler(std::function<void(QPoint)> handler);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click counts as one more press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    std::function<QImage()> decode_;
    QImage picture_; // null until first painted
    QImage shown_;   // the picture at the device pixel ratio it was last painted at
    std::function<void(QPoint)> pressHandler_;
};

} // namespace staff
