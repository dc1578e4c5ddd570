// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "plainpbm.h"

#include <QFile>

// The glyphs are compiled in: loaded from a file, an XPM has QImageReader open every image
// plugin installed first, which costs more start-up time than the rest of the pictures.
#include "bitbtn1.xpm"
#include "bitbtn5.xpm"

namespace staff {

namespace {

constexpr int closeGlyphSide = 18;
constexpr QRgb seeThrough = qRgb(128, 128, 0);

// The strip holds the normal image then the disabled one, each a square.
QImage closeGlyph(int index) {
    QImage glyph = QImage(bitbtn5)
                       .copy(index * closeGlyphSide, 0, closeGlyphSide, closeGlyphSide)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (glyph.pixel(x, y) == seeThrough) {
                glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    return glyph;
}

// Image1 .. Image8 from the resources.
QImage staffPicture(Picture p) {
    const int number = static_cast<int>(p) - static_cast<int>(Picture::Image1) + 1;
    QFile file(QStringLiteral(":/image%1.pbm").arg(number));
    return file.open(QIODevice::ReadOnly) ? readPlainPbm(file.readAll()) : QImage();
}

} // namespace

QImage picture(Picture p) {
    switch (p) {
    case Picture::StartGlyph:
        return QImage(bitbtn1);
    case Picture::CloseGlyph:
        return closeGlyph(0);
    case Picture::CloseGlyphDisabled:
        return closeGlyph(1);
    default:
        return staffPicture(p);
    }
}

} // namespace staff
