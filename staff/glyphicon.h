// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

namespace staff {

// A button glyph that keeps its pixels square at any whole scale: a plain icon would smooth
// it when the screen has more device pixels than the glyph. `disabled` may be null: the
// glyph then looks the same when its button is disabled.
QIcon glyphIcon(const QImage& normal, const QImage& disabled = {});

} // namespace staff
