#include "pictures.h"

#include "plainpbm.h"

#include <QFile>

#include <array>

namespace staff {

namespace {

constexpr int closeGlyphSide = 18;
constexpr QRgb seeThrough = qRgb(128, 128, 0);

// In the order of `Picture`; both close glyphs come from one strip.
constexpr std::array<const char*, 11> resourcePaths{
    ":/image1.pbm",  ":/image2.pbm",  ":/image3.pbm",  ":/image4.pbm",
    ":/image5.pbm",  ":/image6.pbm",  ":/image7.pbm",  ":/image8.pbm",
    ":/bitbtn1.xpm", ":/bitbtn5.xpm", ":/bitbtn5.xpm",
};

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

QImage load(const char* resourcePath) {
    const QString path = QString::fromLatin1(resourcePath);
    if (!path.endsWith(QLatin1String(".pbm"))) {
        return QImage(path);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readPlainPbm(file.readAll()) : QImage();
}

} // namespace

QImage picture(Picture p) {
    const QImage image = load(resourcePaths[static_cast<std::size_t>(p)]);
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
