// Feeds arbitrary bytes to the results file's line reader: whatever a results file holds, the
// rewrite must keep every byte of every line and end each line with CR LF, and nothing else.
#include "lineends.h"

#include <cstdint>
#include <cstdlib>

namespace {
bool isEnd(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray output = results::withCrLfEnds(input);

    // Every line ends with CR LF, and CR or LF appear nowhere else.
    if (!output.isEmpty() && !output.endsWith("\r\n")) {
        std::abort();
    }
    for (qsizetype k = 0; k < output.size(); ++k) {
        const bool crOfPair = output[k] == '\r' && k + 1 < output.size() && output[k + 1] == '\n';
        const bool lfOfPair = output[k] == '\n' && k > 0 && output[k - 1] == '\r';
        if (isEnd(output[k]) && !crOfPair && !lfOfPair) {
            std::abort();
        }
    }
    // The line contents, in order, are the input's.
    QByteArray contentIn;
    QByteArray contentOut;
    for (char c : input) {
        if (!isEnd(c)) {
            contentIn += c;
        }
    }
    for (char c : output) {
        if (!isEnd(c)) {
            contentOut += c;
        }
    }
    if (contentIn != contentOut) {
        std::abort();
    }
    // A rewritten file reads back as itself.
    if (results::withCrLfEnds(output) != output) {
        std::abort();
    }
    return 0;
}
