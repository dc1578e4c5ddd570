// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsreader.h"

#include "dateform.h"
#include "frenchtext.h"
#include "lineends.h"
#include "resultline.h"
#include "windows1252.h"

#include <algorithm>
#include <cstring>

namespace bilan {

namespace {

// An unread line is listed by at most its first 300 bytes, converted from Windows-1252. The line
// still counts in full toward `unreadCount`.
constexpr qsizetype listedLength = 300;
// The UTF-8 byte order mark. It is removed only from the first bytes of a file, which `read()`
// recognises by `outcome.lines == 0`.
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

// Every call adds one to both `lines` and `unreadCount`. Only while the count before the increment
// is below `maxListed` is the line listed, numbered with the already incremented `lines`. So the
// 10001st unread line is counted but not listed.
void addUnreadLine(QByteArrayView text, ReadOutcome& outcome) {
    ++outcome.lines;
    if (outcome.unreadCount++ < ReadOutcome::maxListed) {
        outcome.unread.push_back({outcome.lines, results::fromWindows1252(text.first(
                                                     std::min(text.size(), listedLength)))});
    }
}

ResultsReader::ResultsReader(const QLocale& viewer, int pickedForm)
    : preferred_(preferredDateForms(viewer)), picked_(pickedForm), evidence_(preferred_),
      header_(results::toWindows1252(QString::fromUtf8(results::headerText))) {
    rank_ = evidence_.ranking(picked_);
}

void ResultsReader::settle(const char* p, const char* end) {
    // The first lines are read once for what they say of the form, so that they are then read
    // in the form they show rather than in the view's own.
    int jour = 0;
    // Scratch outputs: the dates found while settling are discarded, and only the evidence they
    // add is kept.
    int secondes = 0;
    while (p < end) {
        // This relies on every line ending with CR LF: `lineEnd` lands on the CR, and `p = lineEnd
        // + 2` steps over both bytes.
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p)) - 1;
        if (const char* opening = tallyLine_.findOpening(p, lineEnd)) {
            // If no line has an opening, `settled_` stays false and the next `read()` settles
            // again.
            settled_ = true;
            evidence_.add(p, opening, rank_, jour, secondes);
        }
        p = lineEnd + 2;
    }
    // The ranking learnt from these lines replaces the initial one. The evidence is then reset,
    // keeping `latest_`, so the same lines are not counted twice when `read()` goes over them.
    if (settled_) {
        rank_ = evidence_.ranking(picked_);
        evidence_ = DateEvidence(preferred_, latest_);
    }
}

// Compares each pair of forms the evidence found reading some line differently. For example, if
// `rank_` tried form 0 before form 2 but the evidence now ranks 2 before 0, lines were read with
// the wrong form and this returns true.
bool ResultsReader::needsRereading() const {
    const std::vector<int> now = evidence_.ranking(picked_);
    return std::any_of(evidence_.disagreeing().begin(), evidence_.disagreeing().end(),
                       [&](const std::pair<int, int>& pair) {
                           const auto [a, b] = pair;
                           return (now[a] < now[b]) != (rank_[a] < rank_[b]);
                       });
}

void ResultsReader::restart() {
    // The ranking learnt so far becomes the order for the rereading, and the evidence starts
    // empty.
    rank_ = evidence_.ranking(picked_);
    evidence_ = DateEvidence(preferred_, latest_);
}

void ResultsReader::setLatest(std::int64_t latest) {
    // Kept so that every later reset of the evidence still applies it.
    latest_ = latest;
    evidence_.setLatest(latest);
}

std::vector<DateChoice> ResultsReader::dateChoices() const {
    std::vector<int> forms = evidence_.ties();
    // A picked form that ties is moved to the front; one that does not tie is not added. For
    // example, ties {1, 3, 4} with 3 picked give {3, 1, 4}.
    if (picked_ >= 0 && std::erase(forms, picked_) > 0) {
        forms.insert(forms.begin(), picked_);
    }
    const QByteArray& example = evidence_.example();
    std::vector<DateChoice> choices;
    for (const int form : forms) {
        DateChoice choice{form, allDateForms()[form].fieldOrder(), {}};
        int jour = 0;
        int secondes = 0;
        // A form that cannot read the example leaves the choice's example empty. `jour` is a
        // Julian day.
        if (allDateForms()[form].read(example.begin(), example.end(), jour, secondes)) {
            choice.example = QString::fromUtf8("«\u202f%1\u202f» est le %2")
                                 .arg(results::fromWindows1252(example),
                                      dayText(QDate::fromJulianDay(jour), true));
        }
        choices.push_back(choice);
    }
    return choices;
}

void ResultsReader::read(const QByteArray& content, std::uint32_t source, ReadOutcome& outcome) {
    QByteArray lines = results::withCrLfEnds(content);
    if (outcome.lines == 0 && lines.startsWith(byteOrderMark)) {
        lines.remove(0, std::strlen(byteOrderMark));
    }
    const char* p = lines.constData();
    const char* const end = p + lines.size();
    if (!settled_) {
        settle(p, end);
    }
    // A last line without its end may still be being written: unless it reads already, it
    // is left for the read that finds its end.
    const bool lastLineOpen = !content.endsWith('\n') && !content.endsWith('\r');
    // Every line ends with CR LF here.
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p)) - 1;
        // Only the last line of unterminated content is pending.
        const bool pending = lastLineOpen && lineEnd + 2 == end;
        const QByteArrayView text(p, lineEnd - p);
        Tally tally;
        tally.ligne = outcome.lines + 1;
        tally.source = source;
        const char* opening = tallyLine_.findOpening(p, lineEnd);
        // The date evidence is added before the tally is read. A line whose date fails is
        // therefore never read as a tally.
        if (opening && evidence_.add(p, opening, rank_, tally.jour, tally.secondes) &&
            tallyLine_.read(opening, lineEnd, tally)) {
            ++outcome.lines;
            outcome.tallies.push_back(tally);
            if (outcome.withDigests) {
                outcome.digests.push_back(lineDigest(text));
            }
        } else if (!text.isEmpty() && text != header_ && !pending) {
            addUnreadLine(text, outcome);
        } else {
            ++outcome.lines;
        }
        p = lineEnd + 2;
    }
    // Recomputed after every call, so it reflects all the lines read so far.
    outcome.dateChoices = dateChoices();
}

} // namespace bilan
