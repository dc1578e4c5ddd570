#pragma once

#include <QImage>
#include <QRect>
#include <QString>

using Display = struct _XDisplay;

// The X server seen from outside, as a pupil's mouse, keyboard and eyes.
class XSession {
  public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    QSize screenSize() const;
    // Geometry of the top-level window with this title, or an empty rect.
    QRect findWindow(const QString& title) const;
    QImage grab(const QRect& area) const;
    QRgb pixel(QPoint p) const;
    void click(QPoint p, int button = 1);
    void key(const char* keysymName);

  private:
    Display* display_ = nullptr;
};
