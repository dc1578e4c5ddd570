// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace app {

// Another X client may destroy the window (xdotool windowclose, XDestroyWindow), which Qt does
// not notice: the program would run on with no window for ever. Installed on the application,
// this filter closes the window then as the window system's close does, which ends the program.
class WindowGone : public QAbstractNativeEventFilter {
  public:
    explicit WindowGone(QWidget& window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QWidget& window_;
};

} // namespace app
