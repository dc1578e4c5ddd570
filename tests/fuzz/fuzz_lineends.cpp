// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the line reader that the teacher's view reads results files
// through: whatever a results file holds, its lines must come back every one, empty ones
// included, with every byte of it, each ended with CR LF and nothing else, and the check that
// spares a copy of a file already in that form must agree with it.
#include "lineends.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool isEnd(char c) {
    return c == '\r' || c == '\n';
}

// Lines as a reader counts them: an end is CR LF, CR or LF; a last line without an end counts.
qsizetype linesRead(const QByteArray& text) {
    qsizetype lines = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines + (!text.isEmpty() && !isEnd(text.back()) ? 1 : 0);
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
    // As many lines, empty ones included, each ended by its own CR LF.
    if (linesRead(input) != output.count("\r\n")) {
        std::abort();
    }
    // A rewritten file reads back as itself.
    if (results::withCrLfEnds(output) != output) {
        std::abort();
    }
    // The check, fed in two pieces split anywhere, says "unchanged" exactly when it is.
    const qsizetype split = size == 0 ? 0 : static_cast<qsizetype>(data[0]) % (input.size() + 1);
    results::CrLfCheck check;
    check.feed(input.constData(), split);
    check.feed(input.constData() + split, input.size() - split);
    if (check.crLfOnly() != (output == input)) {
        std::abort();
    }
    return 0;
}
