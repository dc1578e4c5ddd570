#pragma once

#include "dateform.h"
#include "tally.h"
#include "tallyline.h"

#include <QByteArray>
#include <QLocale>

#include <vector>

namespace bilan {

// What the lines of one file gave.
struct ReadOutcome {
    std::vector<Tally> tallies;
    std::vector<UnreadLine> unread; // the first `maxListed` only
    int unreadCount = 0;
    int lines = 0; // lines read so far, the header and empty lines included

    static constexpr int maxListed = 10000;
};

// Counts `text` as a line that is not a tally, listing it while the list has room.
void addUnreadLine(QByteArrayView text, ReadOutcome& outcome);

// Reads the results lines of one file. The date form is chosen once, on the first lines
// that carry a date; a line the chosen form cannot read is tried with the others.
class ResultsReader {
  public:
    explicit ResultsReader(const QLocale& locale);

    // Splits `content` with the drill's line reader and appends its lines, numbered after
    // `outcome.lines`, to `outcome`; every tally gets `source`.
    void read(const QByteArray& content, std::uint16_t source, ReadOutcome& outcome);

  private:
    struct Line {
        const char* begin;
        const char* end;
    };
    void chooseForm(const std::vector<Line>& sample);
    bool readMoment(const char* begin, const char* end, Tally& tally) const;

    std::vector<DateForm> forms_;
    int chosen_ = -1;
    TallyLine tallyLine_;
    QByteArray header_;
};

} // namespace bilan
