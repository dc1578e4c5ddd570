#include "source.h"

#include "nativepath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

namespace bilan {

namespace {

constexpr qsizetype fingerprintSize = 64;
constexpr int settleMs = 50;
constexpr qint64 chunkSize = 4 << 20;

// Length of the part of `data` that ends with a whole line: a CR at the very end may still
// get its LF.
qsizetype wholeLinesLength(const QByteArray& data) {
    for (qsizetype i = data.size() - 1; i >= 0; --i) {
        if (data[i] == '\n' || (data[i] == '\r' && i + 1 < data.size())) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace

Source::Source(QString path, std::uint16_t index, const QLocale& locale, QObject* parent)
    : QObject(parent), path_(std::move(path)), index_(index), locale_(locale), reader_(locale) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        load();
        emit changed();
    });
    const auto later = [this] { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, later);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, later);
}

void Source::dropPartialLine() {
    outcome_.tallies.resize(wholeTallies_);
    outcome_.unread.resize(wholeUnread_);
    outcome_.unreadCount = wholeUnreadCount_;
    outcome_.lines = wholeLines_;
}

void Source::startOver() {
    reader_ = ResultsReader(locale_);
    outcome_ = {};
    offset_ = 0;
    lastBytes_.clear();
    wholeTallies_ = wholeUnread_ = 0;
    wholeUnreadCount_ = wholeLines_ = 0;
}

void Source::load() {
    watch();
    // Through the name's own bytes: a name that is not UTF-8 opens too.
    struct stat info {};
    exists_ = statPath(path_, info) && S_ISREG(info.st_mode);
    const int fd = exists_ ? openPath(path_, O_RDONLY) : -1;
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        readable_ = !exists_;
        startOver();
        return;
    }
    // Read on from the last whole line only when the bytes before it are still the same.
    const bool append = offset_ > 0 && file.size() >= offset_ &&
                        file.seek(offset_ - lastBytes_.size()) &&
                        file.read(lastBytes_.size()) == lastBytes_;
    if (!append) {
        startOver();
        file.seek(0);
    }
    dropPartialLine();
    // In pieces, whole lines at a time: a long file never sits whole in memory.
    QByteArray buffer;
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + chunkSize);
        const qint64 got = file.read(buffer.data() + kept, chunkSize);
        buffer.resize(kept + std::max<qint64>(got, 0));
        if (got <= 0) {
            readable_ = got == 0;
            break;
        }
        const qsizetype whole = wholeLinesLength(buffer);
        readWholeLines(buffer.constData(), whole);
        buffer.remove(0, whole);
    }
    if (!buffer.isEmpty()) {
        reader_.read(buffer, index_, outcome_);
    }
}

void Source::readWholeLines(const char* data, qsizetype size) {
    if (size == 0) {
        return;
    }
    reader_.read(QByteArray::fromRawData(data, size), index_, outcome_);
    if (size >= fingerprintSize) {
        lastBytes_ = QByteArray(data + size - fingerprintSize, fingerprintSize);
    } else {
        lastBytes_ = (lastBytes_ + QByteArray(data, size)).right(fingerprintSize);
    }
    offset_ += size;
    wholeTallies_ = outcome_.tallies.size();
    wholeUnread_ = outcome_.unread.size();
    wholeUnreadCount_ = outcome_.unreadCount;
    wholeLines_ = outcome_.lines;
}

void Source::watch() {
    // The file itself for appends in place, watched afresh since a rename puts another file
    // at its path; its folder for a file created or renamed over it. When the folder is
    // missing too, its parent tells when it appears.
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    if (watcher_.files().contains(path_)) {
        watcher_.removePath(path_);
    }
    if (info.exists()) {
        watcher_.addPath(path_);
    }
    const QString outer = QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath();
    if (!watcher_.directories().contains(outer)) {
        watcher_.addPath(outer);
    }
}

} // namespace bilan
