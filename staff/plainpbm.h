// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace staff {

// A plain ("P1") bitmap, read in one pass over its bytes: the image Qt's own reader gives,
// which takes the text one character at a time and costs more than the rest of start-up.
// A null image when the bytes are not a whole plain bitmap.
QImage readPlainPbm(const QByteArray& bytes);

} // namespace staff
