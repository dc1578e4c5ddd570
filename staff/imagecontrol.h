#pragma once

#include "pictures.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace staff {

// Shows its picture unscaled from its top-left corner, clipped to its box; where the picture
// is smaller than the box the parent's background shows. Swallows every mouse press, handing
// it to the press handler, if any, in the control's own coordinates. The picture is decoded
// when the control is first painted: most of them stay hidden at start-up.
class ImageControl : public QWidget {
  public:
    ImageControl(Picture picture, QWidget* parent);
    void setPressHandler(std::function<void(QPoint)> handler);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click counts as one more press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    Picture picture_;
    QImage decoded_; // null until first painted
    std::function<void(QPoint)> pressHandler_;
};

} // namespace staff
