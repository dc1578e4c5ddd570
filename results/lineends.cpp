// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineends.h"

#include <algorithm>
#include <cstring>

namespace results {

namespace {

// The first `c` in [from, end), or `end`.
const char* nextOf(char c, const char* from, const char* end) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

void CrLfCheck::feed(const char* data, qsizetype size) {
    if (broken_ || size <= 0) {
        return;
    }
    // A byte is LF exactly when the byte before it is CR. Checked without branches, sixteen
    // bytes at a time where the compiler offers vectors, this runs at the speed of memchr.
    bool bad = (data[0] == '\n') != lastWasCr_;
    qsizetype i = 1;
#if defined(__GNUC__)
    using Lanes = signed char __attribute__((vector_size(16)));
    Lanes badLanes{};
    for (; i + 16 <= size; i += 16) {
        Lanes here;
        Lanes before;
        std::memcpy(&here, data + i, sizeof here);
        std::memcpy(&before, data + i - 1, sizeof before);
        badLanes |= (here == '\n') ^ (before == '\r');
    }
    for (int lane = 0; lane < 16; ++lane) {
        bad = bad || badLanes[lane] != 0;
    }
#endif
    for (; i < size; ++i) {
        bad = bad || (data[i] == '\n') != (data[i - 1] == '\r');
    }
    broken_ = bad;
    empty_ = false;
    lastWasCr_ = data[size - 1] == '\r';
    lastWasLf_ = data[size - 1] == '\n';
}

QByteArray withCrLfEnds(const QByteArray& content) {
    // The file this program writes is already in this form: no copy then.
    CrLfCheck check;
    check.feed(content.constData(), content.size());
    if (check.crLfOnly()) {
        return content;
    }
    QByteArray result;
    result.reserve(content.size() + content.size() / 16 + 2);
    const char* in = content.constData();
    const char* const end = in + content.size();
    // Line by line at memchr speed: the next CR and the next LF, each sought again only once
    // passed.
    const char* cr = nextOf('\r', in, end);
    const char* lf = nextOf('\n', in, end);
    while (in != end) {
        const char* const lineEnd = std::min(cr, lf);
        result.append(in, lineEnd - in);
        result.append("\r\n");
        if (lineEnd == end) {
            break; // a last line without an end
        }
        in = lineEnd + (lineEnd == cr && lineEnd + 1 != end && lineEnd[1] == '\n' ? 2 : 1);
        if (cr < in) {
            cr = nextOf('\r', in, end);
        }
        if (lf < in) {
            lf = nextOf('\n', in, end);
        }
    }
    return result;
}

} // namespace results
