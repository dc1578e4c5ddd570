// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace staff {

enum class Picture {
    Image1,
    Image2,
    Image3,
    Image4,
    Image5,
    Image6,
    Image7,
    Image8,
    StartGlyph,
    CloseGlyph,
    CloseGlyphDisabled
};

// From the resources. The staff pictures are black on white; the close glyphs have their
// olive background made transparent.
QImage picture(Picture p);

} // namespace staff
