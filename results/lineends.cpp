#include "lineends.h"

#include <cstring>

namespace results {

void CrLfCheck::feed(const char* data, qsizetype size) {
    if (broken_ || size <= 0) {
        return;
    }
    const char* const end = data + size;
    // Every CR is followed by LF and every LF preceded by CR; memchr keeps this at copy speed.
    if (lastWasCr_ && data[0] != '\n') {
        broken_ = true;
        return;
    }
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p) {
        if (p + 1 < end && p[1] != '\n') {
            broken_ = true;
            return;
        }
    }
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        const bool afterCr = p == data ? lastWasCr_ : p[-1] == '\r';
        if (!afterCr) {
            broken_ = true;
            return;
        }
    }
    empty_ = false;
    lastWasCr_ = end[-1] == '\r';
    lastWasLf_ = end[-1] == '\n';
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
    const qsizetype size = content.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            result += "\r\n";
            if (c == '\r' && i + 1 < size && content[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += c;
        }
    }
    if (!result.endsWith("\r\n") && !result.isEmpty()) {
        result += "\r\n";
    }
    return result;
}

} // namespace results
