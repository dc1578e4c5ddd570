// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "source.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <utility>

namespace bilan {

namespace {

constexpr qsizetype fingerprintSize = 64;
constexpr std::int64_t chunkSize = 4 << 20;
// Far longer than any results line: past this, a line is skipped to its end, never kept.
constexpr qsizetype longLine = 64 * 1024;
constexpr qsizetype keptOfLongLine = 300;
// Up to this many bytes, every byte taken is read again to tell lines added from a line changed
// in place before them (a pupil's file is far smaller); past it, the last bytes alone are.
constexpr std::int64_t checkedWhole = 16 << 20;
constexpr std::uint64_t hashStart = 14695981039346656037ULL;

// FNV-1a, continued from `hash`: the same whatever pieces the bytes come in.
std::uint64_t hashed(std::uint64_t hash, const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
    }
    return hash;
}

std::uint64_t newLineage() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Length of the part of [data, data + size) that ends with a whole line: a CR at the very end
// may still get its LF.
qsizetype wholeLinesLength(const char* data, qsizetype size) {
    for (qsizetype i = size - 1; i >= 0; --i) {
        if (data[i] == '\n' || (data[i] == '\r' && i + 1 < size)) {
            return i + 1;
        }
    }
    return 0;
}

const char* lineEnd(const char* p, const char* end) {
    return std::find_if(p, end, [](char c) { return c == '\n' || c == '\r'; });
}

} // namespace

Source::Source(QString path, std::uint32_t index, const QLocale& locale)
    : path_(std::move(path)), index_(index), locale_(locale), reader_(locale, pickedForm_),
      takenHash_(hashStart) {
    auto empty = std::make_shared<SourceReading>();
    empty->path = path_;
    empty->unread = std::make_shared<const std::vector<UnreadLine>>();
    reading_ = std::move(empty);
}

void Source::startOver() {
    reader_.restart();
    outcome_ = {};
    offset_ = 0;
    lastBytes_.clear();
    takenHash_ = hashStart;
    whole_ = {};
    skipping_ = false;
    longLineStart_.clear();
    skipLf_ = false;
    digests_.clear();
}

bool Source::load() {
    ReadableFile file(path_);
    if (file.state() != FileState::Read) {
        const bool changed = file.state() != reading_->state || !reading_->tallies.empty() ||
                             reading_->unreadCount > 0;
        startOver();
        identity_ = {};
        size_ = -1;
        auto next = std::make_shared<SourceReading>();
        next->path = path_;
        next->state = file.state();
        next->unread = std::make_shared<const std::vector<UnreadLine>>();
        next->lineage = newLineage();
        reading_ = std::move(next);
        return changed;
    }
    const bool sameFile = file.identity() == identity_ && reading_->state == FileState::Read;
    if (sameFile && file.size() == size_ && file.modified() == modified_) {
        return false;
    }
    // Lines added at the end leave every byte before them as it was; a file renamed over the
    // old one is another inode, and a change in place that added nothing keeps the size.
    const bool onward = sameFile && file.size() >= offset_ &&
                        !(file.size() == size_ && file.modified() != modified_) &&
                        sameBytesBefore(file);
    identity_ = file.identity();
    size_ = file.size();
    modified_ = file.modified();

    SourceReading next = *reading_;
    next.state = FileState::Read;
    if (!onward) {
        startOver();
        next.tallies = {};
        next.lineage = newLineage();
    }
    // The last line without its end is read again from its start.
    next.tallies = next.tallies.truncated(whole_.tallies);
    if (keepDigests_) {
        digests_.resize(whole_.tallies);
    }
    outcome_.tallies.clear();
    outcome_.withDigests = keepDigests_;
    outcome_.digests.clear();
    outcome_.unread.resize(whole_.unreadListed);
    outcome_.unreadCount = whole_.unreadCount;
    outcome_.lines = whole_.lines;
    reader_.setLatest(latestMoment(QDateTime::fromMSecsSinceEpoch(modified_ / 1'000'000)));
    if (file.seek(offset_)) {
        readFrom(file, next);
    } else {
        next.state = FileState::Unreadable;
    }
    // Its later lines can show that the file's dates are written in another form than the one
    // its first lines suggested.
    if (next.state == FileState::Read && reader_.needsRereading()) {
        startOver();
        next.tallies = {};
        next.lineage = newLineage();
        if (file.seek(0)) {
            readFrom(file, next);
        } else {
            next.state = FileState::Unreadable;
        }
    }
    if (next.state != FileState::Read) {
        size_ = -1; // tried again at the next change
    }
    next.wholeTallies = whole_.tallies;
    next.unread = std::make_shared<const std::vector<UnreadLine>>(outcome_.unread);
    next.unreadCount = outcome_.unreadCount;
    next.dateChoices = outcome_.dateChoices;
    next.pickedDateForm = pickedForm_;
    next.digests =
        keepDigests_ ? std::make_shared<const std::vector<LineDigest>>(digests_) : nullptr;
    reading_ = std::make_shared<const SourceReading>(std::move(next));
    return true;
}

void Source::pickDateForm(int form) {
    pickedForm_ = form;
    reader_ = ResultsReader(locale_, pickedForm_);
    readAgainFromStart();
}

void Source::keepDigests() {
    if (!keepDigests_) {
        keepDigests_ = true;
        readAgainFromStart();
    }
}

void Source::renumber(std::uint32_t index) {
    if (index == index_) {
        return;
    }
    index_ = index;
    std::vector<Tally> tallies;
    tallies.reserve(reading_->tallies.size());
    for (std::size_t i = 0; i < reading_->tallies.size(); ++i) {
        tallies.push_back(reading_->tallies[i]);
        tallies.back().source = index;
    }
    auto next = std::make_shared<SourceReading>(*reading_);
    next->tallies = TallyList().appended(tallies);
    next->lineage = newLineage();
    reading_ = std::move(next);
}

void Source::readAgainFromStart() {
    startOver();
    size_ = -1; // read again from its start at the next load
    identity_ = {};
}

bool Source::sameBytesBefore(ReadableFile& file) {
    if (offset_ == 0) {
        return true;
    }
    if (offset_ > checkedWhole) {
        QByteArray bytes(lastBytes_.size(), '\0');
        return file.seek(offset_ - lastBytes_.size()) &&
               file.read(bytes.data(), bytes.size()) == bytes.size() && bytes == lastBytes_;
    }
    QByteArray bytes(std::min<std::int64_t>(offset_, longLine), '\0');
    std::uint64_t hash = hashStart;
    if (!file.seek(0)) {
        return false;
    }
    for (std::int64_t left = offset_; left > 0;) {
        const std::int64_t got =
            file.read(bytes.data(), std::min<std::int64_t>(left, bytes.size()));
        if (got <= 0) {
            return false;
        }
        hash = hashed(hash, bytes.constData(), got);
        left -= got;
    }
    return hash == takenHash_;
}

void Source::readFrom(ReadableFile& file, SourceReading& next) {
    // In pieces, whole lines at a time, so that neither a long file nor a long line ever sits
    // whole in memory.
    // A small file gets a small buffer: thousands of them are read one after the other.
    const std::int64_t piece =
        std::clamp<std::int64_t>(file.size() - offset_ + 1, longLine, chunkSize);
    QByteArray buffer;
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + piece);
        const std::int64_t got = file.read(buffer.data() + kept, piece);
        buffer.resize(kept + std::max<std::int64_t>(got, 0));
        if (got <= 0) {
            if (got < 0) {
                next.state = FileState::Unreadable;
            }
            break;
        }
        const char* p = buffer.constData();
        const char* const end = p + buffer.size();
        if (skipLf_) {
            skipLf_ = false;
            if (*p == '\n') {
                consumed(p, 1);
                ++p;
            }
        }
        if (skipping_) {
            const char* stop = lineEnd(p, end);
            const char* after = stop == end ? end : stop + 1;
            if (stop != end && *stop == '\r') {
                skipLf_ = after == end;
                after += after != end && *after == '\n' ? 1 : 0;
            }
            consumed(p, after - p);
            if (stop != end) {
                endLongLine(next);
            }
            p = after;
        }
        const qsizetype whole = wholeLinesLength(p, end - p);
        readLines(p, whole, next);
        p += whole;
        if (end - p > longLine) {
            skipping_ = true;
            longLineStart_ = QByteArray(p, keptOfLongLine);
            consumed(p, end - p);
            p = end;
        }
        buffer.remove(0, p - buffer.constData());
    }
    // The last line without its end yet: counted now, read again next time.
    if (skipping_) {
        addUnreadLine(longLineStart_, outcome_);
    } else if (!buffer.isEmpty()) {
        reader_.read(buffer, index_, outcome_);
    }
    takeTallies(next);
}

void Source::readLines(const char* data, qsizetype size, SourceReading& next) {
    if (size == 0) {
        return;
    }
    reader_.read(QByteArray::fromRawData(data, size), index_, outcome_);
    consumed(data, size);
    commit(next);
}

void Source::endLongLine(SourceReading& next) {
    skipping_ = false;
    addUnreadLine(longLineStart_, outcome_);
    longLineStart_.clear();
    commit(next);
}

void Source::takeTallies(SourceReading& next) {
    next.tallies = next.tallies.appended(outcome_.tallies);
    outcome_.tallies.clear();
    digests_.insert(digests_.end(), outcome_.digests.begin(), outcome_.digests.end());
    outcome_.digests.clear();
}

void Source::commit(SourceReading& next) {
    takeTallies(next);
    whole_ = {next.tallies.size(), outcome_.unread.size(), outcome_.unreadCount, outcome_.lines};
}

void Source::consumed(const char* data, qsizetype size) {
    if (offset_ + size <= checkedWhole) {
        takenHash_ = hashed(takenHash_, data, size);
    }
    offset_ += size;
    if (size >= fingerprintSize) {
        lastBytes_ = QByteArray(data + size - fingerprintSize, fingerprintSize);
    } else {
        lastBytes_ = (lastBytes_ + QByteArray(data, size)).right(fingerprintSize);
    }
}

} // namespace bilan
