// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace app {

// On a screen scaled in whole steps the pointer stands on a device pixel, which Qt turns into a
// fraction of a window pixel and rounds to the nearest one when it looks for the control under
// it: a press on the last device pixels of a button would reach its neighbour. Installed on the
// application, this filter hands every mouse event of a window on at the window pixel that the
// device pixel lies in.
class PointerOnPixels : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace app
