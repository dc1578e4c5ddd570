// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace app {

namespace {

// The first of `families` that is installed. Naming a missing family makes Qt resolve it
// through fontconfig's aliases for every control (and so does QFontDatabase::hasFamily),
// which would be most of the start-up time.
QString installedFamily(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return families.back();
}

QFont pixelFont(const QString& family, int pixelSize, QFont::Weight weight) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont comicFont(int pixelSize) {
    static const QString family = installedFamily({"Comic Sans MS", "Comic Neue"});
    return pixelFont(family, pixelSize, QFont::Normal);
}

QFont sansFont(int pixelSize) {
    static const QString family = installedFamily({"MS Sans Serif", "Liberation Sans"});
    return pixelFont(family, pixelSize, QFont::Bold);
}

} // namespace app
