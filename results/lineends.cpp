#include "lineends.h"

#include <cstring>

namespace results {

namespace {

// Every CR followed by LF and every LF preceded by CR, and a line end at the close.
bool crLfOnly(const QByteArray& content) {
    const char* const begin = content.constData();
    const char* const end = begin + content.size();
    if (content.isEmpty()) {
        return true;
    }
    if (!content.endsWith("\r\n")) {
        return false;
    }
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p)));
         ++p) {
        if (p + 1 == end || p[1] != '\n') {
            return false;
        }
    }
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
         ++p) {
        if (p == begin || p[-1] != '\r') {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray withCrLfEnds(const QByteArray& content) {
    // The file this program writes is already in this form: no copy then.
    if (crLfOnly(content)) {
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
