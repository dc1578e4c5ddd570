// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace app {

// A push button that swallows presses of every mouse button. QAbstractButton ignores right
// and middle presses, which Qt would then hand on to the window's press handler.
// Hidden while it has the keyboard focus, it leaves the focus on the window: Qt would hand it
// to the next button in tab order, so that the Space meant for the start button would press
// the close button. Return and Enter press it when it has the focus, as Space does.
class PushButton : public QPushButton {
  public:
    explicit PushButton(QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace app
