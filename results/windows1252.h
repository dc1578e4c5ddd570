// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace results {

// Whether the code page has a byte for `point`, or for every character of `text`.
bool inWindows1252(char32_t point);
bool inWindows1252(const QString& text);

// `text` in the Windows-1252 code page, one byte per character; a character the code page
// lacks, a character outside the BMP or a lone surrogate becomes one "?".
QByteArray toWindows1252(const QString& text);

// Windows-1252 bytes as text, the inverse of `toWindows1252` for every byte.
QString fromWindows1252(QByteArrayView bytes);

} // namespace results
