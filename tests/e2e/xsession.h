// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

using Display = struct _XDisplay;

// The X server seen from outside, as a pupil's mouse and eyes.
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
    // Geometry of the mapped top-level window whose top-left corner is there (a popup menu).
    QRect windowAt(QPoint topLeft) const;
    QImage grab(const QRect& area) const;
    QRgb pixel(QPoint p) const;
    void click(QPoint p, int button = 1);
    // `count` clicks at one place, sent at once with no pause between them.
    void clickMany(QPoint p, int count);
    // Presses and releases the key with this X keysym name ("space", "Return", "Tab"...).
    void key(const char* keysymName);
    // Destroys the top-level window with this title as another client may (xdotool
    // windowclose); false when there is none.
    bool destroyWindow(const QString& title);
    // Replaces the server's resources (RESOURCE_MANAGER, as xrdb does: "Xft.dpi:\t192\n");
    // empty: none. They stay while this session is connected.
    void setResources(const QByteArray& resources);

  private:
    Display* display_ = nullptr;
};
