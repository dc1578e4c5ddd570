// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativepath.h"

#include <QDir>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace bilan {

namespace {

constexpr char16_t escapeBase = 0xDC00;

bool isEscape(char16_t c) {
    // Only U+DC80 to U+DCFF: escapes are made only for bytes 0x80 and above, since every byte
    // below 0x80 is a whole sequence.
    return c >= escapeBase + 0x80 && c <= escapeBase + 0xFF;
}

// Length of the well-formed UTF-8 sequence at `i` (shortest form, no surrogates, at most
// U+10FFFF), or 0.
qsizetype sequenceLength(const QByteArray& bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    unsigned char low = 0x80; // the range of the byte after the lead
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms, and F5 to FF lie past U+10FFFF, so these leads
    // fail.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range shuts out what the lead alone cannot: after E0 it must be A0 or
        // more (no overlong form), after ED at most 9F (no surrogates), after F0 at least 90, and
        // after F4 at most 8F (nothing past U+10FFFF).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the name is ill-formed too.
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (qsizetype k = i + 2; k < i + length; ++k) {
        if (at(k) < 0x80 || at(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

QString pathFromNative(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype start = 0; // of the well-formed run not yet decoded
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (const qsizetype length = sequenceLength(bytes, i); length > 0) {
            i += length;
            continue;
        }
        // Each well-formed run is decoded in one call; the bad byte then stands alone, so a lone
        // 0xE9 becomes U+DCE9.
        path += QString::fromUtf8(bytes.constData() + start, i - start);
        path += QChar(static_cast<char16_t>(escapeBase + static_cast<unsigned char>(bytes[i])));
        start = ++i;
    }
    path += QString::fromUtf8(bytes.constData() + start, i - start);
    return path;
}

QByteArray nativePath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        if (isEscape(c)) {
            bytes += QStringView(path).sliced(start, i - start).toUtf8();
            // Subtracting the base gives back the byte, so U+DCE9 gives 0xE9. The text between
            // escapes is re-encoded as UTF-8.
            bytes += static_cast<char>(c - escapeBase);
            start = i + 1;
        }
    }
    bytes += QStringView(path).sliced(start).toUtf8();
    return bytes;
}

QString absolutePath(const QString& path) {
    if (path.startsWith(u'/')) {
        return QDir::cleanPath(path);
    }
    QByteArray folder(PATH_MAX, '\0');
    // If the working folder cannot be read, the path is only cleaned and stays relative.
    if (::getcwd(folder.data(), static_cast<size_t>(folder.size())) == nullptr) {
        return QDir::cleanPath(path);
    }
    // Cutting at the first NUL drops the buffer's unused zeros. Decoding through pathFromNative
    // keeps the folder's non-UTF-8 bytes.
    folder.truncate(qstrlen(folder.constData()));
    return QDir::cleanPath(pathFromNative(folder) + u'/' + path);
}

QString displayedPath(const QString& path) {
    QString shown = path;
    for (QChar& c : shown) {
        if (isEscape(c.unicode())) {
            c = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

int openPath(const QString& path, int flags, mode_t mode) {
    // O_CLOEXEC keeps the descriptor from passing to programs started by exec.
    return ::open(nativePath(path).constData(), flags | O_CLOEXEC, mode);
}

bool statPath(const QString& path, struct stat& info) {
    return ::stat(nativePath(path).constData(), &info) == 0;
}

bool isFolder(const QString& path) {
    struct stat status {};
    return statPath(path, status) && S_ISDIR(status.st_mode);
}

} // namespace bilan
