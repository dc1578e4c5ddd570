// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace app {

// A lowered (etched) rectangular frame: a shadow outline with a highlight outline one pixel
// inside and below it. Its inside is transparent, yet it swallows every mouse press within
// its box, as the frame around the whole window must.
class Bevel : public QWidget {
  public:
    explicit Bevel(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace app
