#include "pictures.h"

#include <QColor>

namespace staff {

namespace {

constexpr int closeGlyphSide = 18;
constexpr QRgb seeThrough = qRgb(128, 128, 0);

const char* resourcePath(Picture p) {
    switch (p) {
    case Picture::Image1:
        return ":/image1.pbm";
    case Picture::Image2:
        return ":/image2.pbm";
    case Picture::Image3:
        return ":/image3.pbm";
    case Picture::Image4:
        return ":/image4.pbm";
    case Picture::Image5:
        return ":/image5.pbm";
    case Picture::Image6:
        return ":/image6.pbm";
    case Picture::Image7:
        return ":/image7.pbm";
    case Picture::Image8:
        return ":/image8.pbm";
    case Picture::StartGlyph:
        return ":/bitbtn1.xpm";
    case Picture::CloseGlyph:
    case Picture::CloseGlyphDisabled:
        return ":/bitbtn5.xpm";
    }
    return "";
}

// The strip holds the normal image then the disabled one, each a square.
QImage closeGlyph(const QImage& strip, int index) {
    QImage glyph = strip.copy(index * closeGlyphSide, 0, closeGlyphSide, closeGlyphSide)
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

} // namespace

QImage picture(Picture p) {
    const QImage image(QString::fromLatin1(resourcePath(p)));
    switch (p) {
    case Picture::CloseGlyph:
        return closeGlyph(image, 0);
    case Picture::CloseGlyphDisabled:
        return closeGlyph(image, 1);
    default:
        return image;
    }
}

} // namespace staff
