/*
 * Reads a set of results files, one Source each, and publishes an immutable Snapshot of all their
 * readings whenever one changes. add passes each path to open, which turns away a path or an
 * on-disk file already held. add then relabels every source and, in Live mode, hands the new ones
 * to watch. Watcher events land in changedOnDisk, which gathers source indices in pending_ and
 * arms the settle timer; reloadPending then reloads them, updates their identity keys, rewatches
 * them and publishes. pickDateForm takes that same reload path at once.
 */
#include "sourceset.h"

#include "nativepath.h"
#include "tallytext.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace bilan {

namespace {

// Changes come in bursts (a write, a rename): wait for the burst to end, but never longer than
// `maxWaitMs` after its first change, so that steady writes still show.
constexpr int settleMs = 50;
constexpr int maxWaitMs = 250;

// Two paths that reach the same file give the same key: device 2049 and inode 131 give "2049:131".
QString identityKey(FileIdentity identity) {
    return QStringLiteral("%1:%2").arg(identity.device).arg(identity.inode);
}

// The folder whose changes tell that the file at `path` appeared or was replaced: its own,
// or while that is missing, the one above it.
QString folderToWatch(const QString& path) {
    // Only one level up: for "/d/a/r.csv" this is "/d/a" while that folder exists, else "/d".
    const QString folder = QFileInfo(path).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath();
}

} // namespace

SourceSet::SourceSet(const QLocale& locale, Mode mode, QObject* parent)
    : QObject(parent), locale_(locale), mode_(mode), snapshot_(std::make_shared<const Snapshot>()) {
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &SourceSet::reloadPending);
    connect(&watcher_, &InotifyWatcher::fileChanged, this, &SourceSet::changedOnDisk);
    connect(&watcher_, &InotifyWatcher::directoryChanged, this, &SourceSet::changedOnDisk);
}

SourceSet::~SourceSet() = default;

// Labels are rebuilt from every path, not just the new ones, since a new path can make an old
// label clash. publish runs even when nothing was opened, so a newly counted duplicate still
// shows.
void SourceSet::add(const QStringList& paths) {
    std::vector<int> added;
    for (const QString& path : paths) {
        if (open(path)) {
            added.push_back(static_cast<int>(sources_.size()) - 1);
        }
    }
    if (!added.empty()) {
        QStringList all;
        for (const auto& source : sources_) {
            all << source->path();
        }
        labels_ = sourceLabels(all);
        if (mode_ == Mode::Live) {
            watch(added);
        }
    }
    publish();
}

bool SourceSet::open(const QString& path) {
    const QString absolute = absolutePath(path);
    if (paths_.contains(absolute)) {
        ++duplicates_;
        return false;
    }
    // A source's index is passed on as a std::uint16_t; a path whose index would not fit is
    // dropped without being counted.
    if (sources_.size() > std::numeric_limits<std::uint16_t>::max()) {
        return false;
    }
    // Only a file that was read has an identity. A missing one is still opened under its path, so
    // it can be watched until it appears.
    if (const ReadableFile file(absolute); file.state() == FileState::Read) {
        const QString key = identityKey(file.identity());
        if (byIdentity_.contains(key)) {
            ++duplicates_;
            return false;
        }
        byIdentity_.insert(key, static_cast<int>(sources_.size()));
    }
    auto source =
        std::make_unique<Source>(absolute, static_cast<std::uint16_t>(sources_.size()), locale_);
    source->load();
    paths_.insert(absolute);
    sources_.push_back(std::move(source));
    return true;
}

void SourceSet::watch(const std::vector<int>& sources) {
    // The file itself for lines added in place, watched afresh since a rename puts another
    // file at its path; its folder for a file created or renamed over it.
    QStringList files;
    QStringList folders;
    for (const int s : sources) {
        const QString& path = sources_[s]->path();
        if (sources_[s]->reading()->state == FileState::Read) {
            watcher_.removePath(path);
            files << path;
            watchers_[path] = {s};
        }
        const QString folder = folderToWatch(path);
        // A folder is handed to the watcher only by its first source; later sources in it join its
        // reader list.
        if (watchedFolder_.value(s) != folder) {
            watchedFolder_.insert(s, folder);
            std::vector<int>& readers = watchers_[folder];
            if (readers.empty()) {
                folders << folder;
            }
            readers.push_back(s);
        }
    }
    files.removeDuplicates();
    folders.removeDuplicates();
    if (!files.isEmpty()) {
        watcher_.addPaths(files);
    }
    if (!folders.isEmpty()) {
        watcher_.addPaths(folders);
    }
}

void SourceSet::changedOnDisk(const QString& path) {
    const auto found = watchers_.constFind(path);
    if (found == watchers_.constEnd()) {
        return;
    }
    if (pending_.isEmpty()) {
        waiting_.start();
    }
    for (const int s : *found) {
        pending_.insert(s);
    }
    // The first change of a burst starts waiting_. Each change rearms the timer for at most
    // settleMs, shortened so that it fires by maxWaitMs after that first change. A change 230 ms
    // in gives clamp(20, 0, 50) = 20 ms; one 260 ms in gives 0.
    settle_.start(std::clamp(maxWaitMs - static_cast<int>(waiting_.elapsed()), 0, settleMs));
}

void SourceSet::reloadPending() {
    std::vector<int> reread;
    for (const int s : std::as_const(pending_)) {
        const FileIdentity before = sources_[s]->identity();
        // Only sources whose load reports true are rewatched; if none does, no snapshot is
        // published.
        if (sources_[s]->load()) {
            reread.push_back(s);
        }
        // A file replaced at its path, as by a rename, has a new identity: its old key is dropped,
        // so open checks duplicates against the file now on disk.
        if (sources_[s]->identity() != before) {
            byIdentity_.remove(identityKey(before));
            byIdentity_.insert(identityKey(sources_[s]->identity()), s);
        }
    }
    pending_.clear();
    if (!reread.empty()) {
        watch(reread);
        publish();
    }
}

void SourceSet::pickDateForm(std::size_t source, int form) {
    if (source >= sources_.size()) {
        return;
    }
    sources_[source]->pickDateForm(form);
    // Reloads at once through the pending set, so sources already waiting on the timer are read
    // now too; when the timer fires, it finds nothing left.
    pending_.insert(static_cast<int>(source));
    reloadPending();
}

void SourceSet::publish() {
    // A new snapshot is built rather than the current one altered, since holders of the old one
    // keep reading it.
    auto next = std::make_shared<Snapshot>();
    next->sources.reserve(sources_.size());
    for (const auto& source : sources_) {
        next->sources.push_back(source->reading());
    }
    next->labels = labels_;
    next->duplicates = duplicates_;
    snapshot_ = std::move(next);
    emit changed();
}

} // namespace bilan
