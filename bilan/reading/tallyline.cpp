// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallyline.h"

#include "resultline.h"
#include "tables.h"
#include "windows1252.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace bilan {

namespace {

// Matching runs on the file's raw Windows-1252 bytes, so each table text is converted once here
// instead of every line being decoded.
QByteArray encoded(std::string_view utf8) {
    return results::toWindows1252(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Moves `p` past `text` only when all of it is there; on a mismatch or too few bytes `p` stays
// put, and the length test runs first so std::equal never reads past `end`.
bool skip(const char*& p, const char* end, QByteArrayView text) {
    if (end - p < text.size() || !std::equal(text.begin(), text.end(), p)) {
        return false;
    }
    p += text.size();
    return true;
}

// One to nine digits, so that the count fits an int.
bool count(const char*& p, const char* end, int& value) {
    const char* start = p;
    value = 0;
    // Nine digits at most, so the largest value is 999999999; a tenth digit makes the test below
    // fail instead of overflowing the int.
    while (p < end && p - start < 9 && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
    }
    // Fails when there is no digit and when a digit follows the ninth, as in "1234567890"; on
    // success `p` rests on the first non-digit.
    return p > start && (p == end || *p < '0' || *p > '9');
}

// The average as the drill writes it: digits, then a comma or full stop and digits; 0 to 20.
// One division of whole numbers, so that "10,62" is the double nearest to 10.62.
bool average(const char* p, const char* end, double& value) {
    int whole = 0;
    if (!count(p, end, whole)) {
        return false;
    }
    // In 64 bits: with up to nine digits on each side, digits times scale stays near 10^18, well
    // inside the range.
    std::int64_t digits = whole;
    std::int64_t scale = 1;
    if (p < end && (*p == ',' || *p == '.')) {
        int fraction = 0;
        const char* start = ++p;
        if (!count(p, end, fraction)) {
            return false;
        }
        // The scale follows the digits as written, not the fraction's value: "10,05" gives
        // fraction 5 over two digits, so 1005 / 100 = 10.05.
        for (const char* d = start; d < p; ++d) {
            scale *= 10;
        }
        digits = digits * scale + fraction;
    }
    value = static_cast<double>(digits) / static_cast<double>(scale);
    // The average must end the line and be at most 20; count() takes no sign, so it is never
    // negative.
    return p == end && value <= 20;
}

} // namespace

// Built in table order, so an entry's index in `phrases_` or `niveaux_` is its row in drill::cles
// or drill::niveaux.
TallyLine::TallyLine() : opening_(encoded(results::openingText)) {
    std::transform(drill::cles.begin(), drill::cles.end(), phrases_.begin(),
                   [](const drill::Cle& c) { return encoded(c.phrase); });
    std::transform(drill::niveaux.begin(), drill::niveaux.end(), niveaux_.begin(),
                   [](const drill::Niveau& n) { return encoded(n.text); });
}

const char* TallyLine::findOpening(const char* begin, const char* end) const {
    const auto found = std::search(begin, end, opening_.begin(), opening_.end());
    return found == end ? nullptr : found;
}

// On false, `tally` may already hold the clef or some counts; the caller drops it.
bool TallyLine::read(const char* opening, const char* end, Tally& tally) const {
    const char* p = opening + opening_.size();
    // Clefs are tried in table order and the first match is taken; only that match moves `p`.
    const auto phrase = std::find_if(phrases_.begin(), phrases_.end(),
                                     [&](const QByteArray& text) { return skip(p, end, text); });
    if (phrase == phrases_.end()) {
        return false;
    }
    tally.cle = static_cast<std::uint8_t>(phrase - phrases_.begin());
    // A level text is followed by a blank and the comma of the counts.
    const auto niveau = std::find_if(niveaux_.begin(), niveaux_.end(), [&](const QByteArray& t) {
        // The level and the counts' opening are matched together on a copy, so a level text that
        // is a prefix of a longer one cannot end the search early, and a failed try leaves `p`
        // alone.
        const char* q = p;
        if (skip(q, end, t) && skip(q, end, " , Questions: ")) {
            p = q;
            return true;
        }
        return false;
    });
    if (niveau == niveaux_.end()) {
        return false;
    }
    // Stores the level's own number from the table, not its index.
    tally.niveau = static_cast<std::uint8_t>(drill::niveaux[niveau - niveaux_.begin()].niveau);
    if (!count(p, end, tally.questions) || !skip(p, end, ", Justes: ") ||
        !count(p, end, tally.justes) || !skip(p, end, ", Fausses: ") ||
        !count(p, end, tally.fausses)) {
        return false;
    }
    if (skip(p, end, ", Pas de notation")) {
        tally.note = sansNote;
        return p == end;
    }
    return skip(p, end, ", Note: ") && average(p, end, tally.note);
}

} // namespace bilan
