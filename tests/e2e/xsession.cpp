// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xsession.h"

#include <QThread>

#include <functional>

// After every Qt header: Xlib defines macros such as Bool that Qt's headers refuse.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// Xlib's handler as it stood before the first XSession. It is set once per process: later sessions
// find it non-null and leave the installed handler in place, and errors other than BadWindow are
// still passed to it.
XErrorHandler defaultErrorHandler = nullptr;

// A window may vanish between listing it and asking for its attributes, when the program ends:
// the call then just fails, instead of Xlib's default handler ending the test.
int ignoreVanishedWindow(Display* display, XErrorEvent* error) {
    // A BadWindow is swallowed, so the failing request just returns failure to its caller and
    // findTopLevel skips that window; every other error goes to the saved handler.
    return error->error_code == BadWindow ? 0 : defaultErrorHandler(display, error);
}

} // namespace

// display_ is null when no server can be reached; the other methods use it without checking, so
// callers test isOpen first.
XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (defaultErrorHandler == nullptr) {
        defaultErrorHandler = XSetErrorHandler(ignoreVanishedWindow);
    }
}

XSession::~XSession() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

QSize XSession::screenSize() const {
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

namespace {

struct TopLevel {
    Window id = 0;
    QRect geometry;
};

// The first mapped top-level window for which `matches` holds, or none (id 0, empty rect).
TopLevel findTopLevel(Display* display, const std::function<bool(Window, const QRect&)>& matches) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    TopLevel found;
    // XQueryTree lists the root's children in stacking order, bottom first, so "first match" means
    // the lowest matching window.
    if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count)) {
        return found;
    }
    // The loop stops as soon as a match sets a non-zero id.
    for (unsigned k = 0; k < count && found.id == 0; ++k) {
        XWindowAttributes attributes{};
        // A window that vanished (the BadWindow case above) or is not viewable is skipped.
        if (!XGetWindowAttributes(display, children[k], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        // These are children of the root, so the position is in screen coordinates.
        const QRect geometry(attributes.x, attributes.y, attributes.width, attributes.height);
        if (matches(children[k], geometry)) {
            found = {children[k], geometry};
        }
    }
    XFree(children);
    return found;
}

TopLevel findTitled(Display* display, const QString& title) {
    return findTopLevel(display, [&](Window window, const QRect&) {
        XTextProperty name{};
        // A window without a WM_NAME never matches by title.
        if (!XGetWMName(display, window, &name) || !name.value) {
            return false;
        }
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(name.value),
                                               static_cast<int>(name.nitems));
        XFree(name.value);
        return text == title;
    });
}

} // namespace

QRect XSession::findWindow(const QString& title) const {
    return findTitled(display_, title).geometry;
}

// Only an exact corner match counts, e.g. a popup opened at the click point.
QRect XSession::windowAt(QPoint topLeft) const {
    return findTopLevel(
               display_,
               [&](Window, const QRect& geometry) { return geometry.topLeft() == topLeft; })
        .geometry;
}

bool XSession::destroyWindow(const QString& title) {
    const TopLevel window = findTitled(display_, title);
    if (window.id == 0) {
        return false;
    }
    XDestroyWindow(display_, window.id);
    // The sync makes the destruction reach the server before true is returned.
    XSync(display_, False);
    return true;
}

void XSession::setResources(const QByteArray& resources) {
    const Window root = DefaultRootWindow(display_);
    // An empty value removes the property instead of storing an empty string.
    if (resources.isEmpty()) {
        XDeleteProperty(display_, root, XA_RESOURCE_MANAGER);
    } else {
        // Stored as 8-bit STRING data, replacing the whole property.
        XChangeProperty(display_, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.constData()),
                        static_cast<int>(resources.size()));
    }
    XSync(display_, False);
}

QImage XSession::grab(const QRect& area) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                              static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    // XGetPixel gives no alpha, so OR-ing 0xff000000 makes each pixel opaque and comparable with
    // colours such as windowColour (0xffefffd7).
    QImage result(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            result.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xff000000u);
        }
    }
    XDestroyImage(image);
    return result;
}

QRgb XSession::pixel(QPoint p) const {
    // A one-pixel grab, read back at its own origin.
    return grab(QRect(p, QSize(1, 1))).pixel(0, 0);
}

void XSession::click(QPoint p, int button) {
    // Screen -1 means the current screen; the motion is synced before the press so the press lands
    // at the new position.
    XTestFakeMotionEvent(display_, -1, p.x(), p.y(), 0);
    XSync(display_, False);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, 0);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, 0);
    XSync(display_, False);
    // The 60 ms pause gives the program time to react before the next step.
    QThread::msleep(60);
}

void XSession::clickMany(QPoint p, int count) {
    // Button 1 only, with no sync or pause between clicks, so the program receives them as one
    // burst.
    XTestFakeMotionEvent(display_, -1, p.x(), p.y(), 0);
    for (int k = 0; k < count; ++k) {
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
    }
    XSync(display_, False);
}

void XSession::key(const char* keysymName) {
    const unsigned keycode = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, keycode, True, 0);
    XTestFakeKeyEvent(display_, keycode, False, 0);
    // Synced and then paused like click, so the key is handled before the next step.
    XSync(display_, False);
    QThread::msleep(60);
}
