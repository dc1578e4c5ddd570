// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1252.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <array>

namespace results {

namespace {

// The characters of bytes 80 to 9F. The five bytes the code page leaves unassigned stand for
// the control character of the same number, as Windows itself maps them.
constexpr std::array<char16_t, 32> block80{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for `point`, or -1 when the code page has none.
int byteOf(char32_t point) {
    // Below 80 and from A0 to FF the code page is Latin-1.
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
        return static_cast<int>(point);
    }
    for (std::size_t i = 0; i < block80.size(); ++i) {
        if (block80[i] == point) {
            return 0x80 + static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

bool inWindows1252(char32_t point) {
    return byteOf(point) >= 0;
}

bool inWindows1252(const QString& text) {
    const QList<uint> points = QStringView(text).toUcs4();
    return std::all_of(points.cbegin(), points.cend(),
                       [](char32_t point) { return byteOf(point) >= 0; });
}

QByteArray toWindows1252(const QString& text) {
    QByteArray encoded;
    encoded.reserve(text.size());
    // Whole code points, so that a character outside the BMP becomes one "?", not two; a lone
    // surrogate comes out as U+FFFD, which the code page lacks too.
    for (const char32_t point : QStringView(text).toUcs4()) {
        const int byte = byteOf(point);
        encoded += byte >= 0 ? static_cast<char>(byte) : '?';
    }
    return encoded;
}

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(block80[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace results
