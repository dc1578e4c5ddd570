#include "fonts.h"

#include <QStringList>

namespace app {

namespace {
QFont pixelFont(const QStringList& families, int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
} // namespace

QFont comicFont(int pixelSize) {
    return pixelFont({"Comic Sans MS", "Comic Neue"}, pixelSize, QFont::Normal);
}

QFont sansFont(int pixelSize) {
    return pixelFont({"MS Sans Serif", "Liberation Sans"}, pixelSize, QFont::Bold);
}

} // namespace app
