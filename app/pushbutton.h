#pragma once

#include <QPushButton>

namespace app {

// A push button that swallows presses of every mouse button. QAbstractButton ignores right
// and middle presses, which Qt would then hand on to the window's press handler.
class PushButton : public QPushButton {
  public:
    explicit PushButton(QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace app
