/*
 * Turns a results file's bytes into tallies and unread lines, carrying one ReadOutcome across
 * calls so that line numbers go on from piece to piece. Line ends are made CR LF first. While no
 * date form has been chosen, the lines holding the drill's opening text are sampled, up to
 * sampleSize of them, and the form that reads most of their dates is kept. Each line is then cut
 * at that opening: the part before it goes to the date forms through readMoment, and the rest goes
 * to TallyLine. A line that fails either is listed as unread, unless it is empty or is the header.
 */
#include "resultsreader.h"

#include "lineends.h"
#include "resultline.h"
#include "windows1252.h"

#include <cstring>

namespace bilan {

namespace {

constexpr qsizetype sampleSize = 200;
constexpr qsizetype listedLength = 300;

} // namespace

void addUnreadLine(QByteArrayView text, ReadOutcome& outcome) {
    ++outcome.lines;
    // unreadCount counts every such line, while the list stops at maxListed entries, each cut to
    // listedLength bytes before decoding.
    if (outcome.unreadCount++ < ReadOutcome::maxListed) {
        outcome.unread.push_back({outcome.lines, results::fromWindows1252(text.first(
                                                     std::min(text.size(), listedLength)))});
    }
}

ResultsReader::ResultsReader(const QLocale& locale)
    : forms_(dateForms(locale)),
      header_(results::toWindows1252(QString::fromUtf8(results::headerText))) {}

void ResultsReader::chooseForm(const std::vector<Line>& sample) {
    // The form that reads the most dates; the first of equals, so the locale's own wins ties.
    int best = 0;
    for (std::size_t f = 0; f < forms_.size(); ++f) {
        int read = 0;
        for (const Line& line : sample) {
            int jour = 0;
            int secondes = 0;
            read += forms_[f].read(line.begin, line.end, jour, secondes) ? 1 : 0;
        }
        if (read > best) {
            best = read;
            chosen_ = static_cast<int>(f);
        }
    }
}

bool ResultsReader::readMoment(const char* begin, const char* end, Tally& tally) const {
    if (chosen_ >= 0 && forms_[chosen_].read(begin, end, tally.jour, tally.secondes)) {
        return true;
    }
    for (std::size_t f = 0; f < forms_.size(); ++f) {
        if (static_cast<int>(f) != chosen_ &&
            forms_[f].read(begin, end, tally.jour, tally.secondes)) {
            return true;
        }
    }
    return false;
}

void ResultsReader::read(const QByteArray& content, std::uint16_t source, ReadOutcome& outcome) {
    const QByteArray lines = results::withCrLfEnds(content);
    const char* p = lines.constData();
    const char* const end = p + lines.size();
    if (chosen_ < 0) {
        std::vector<Line> sample;
        for (const char* q = p; q < end && std::ssize(sample) < sampleSize;) {
            // lineEnd is the CR before the LF found; this relies on the CR LF ends made above.
            const char* lineEnd = static_cast<const char*>(std::memchr(q, '\n', end - q)) - 1;
            if (const char* opening = tallyLine_.findOpening(q, lineEnd)) {
                sample.push_back({q, opening});
            }
            q = lineEnd + 2;
        }
        chooseForm(sample);
    }
    // Every line ends with CR LF here.
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p)) - 1;
        const QByteArrayView text(p, lineEnd - p);
        Tally tally;
        // Numbered before counting: one past the lines counted so far, whichever branch below then
        // counts it.
        tally.ligne = outcome.lines + 1;
        tally.source = source;
        const char* opening = tallyLine_.findOpening(p, lineEnd);
        if (opening && readMoment(p, opening, tally) && tallyLine_.read(opening, lineEnd, tally)) {
            ++outcome.lines;
            outcome.tallies.push_back(tally);
        } else if (!text.isEmpty() && text != header_) {
            addUnreadLine(text, outcome);
        } else {
            ++outcome.lines;
        }
        p = lineEnd + 2;
    }
}

} // namespace bilan
