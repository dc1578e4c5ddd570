// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourceset.h"

#include "classscan.h"
#include "nativepath.h"
#include "pupilname.h"
#include "tallytext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace bilan {

namespace {

// Changes come in bursts (a write, a rename): wait for the burst to end, but never longer than
// `maxWaitMs` after its first change, so that steady writes still show.
constexpr int settleMs = 50;
constexpr int maxWaitMs = 250;
// A class folder is scanned again at most this often, however many files change in it.
constexpr int rescanMs = 300;

QString identityKey(FileIdentity identity) {
    return QStringLiteral("%1:%2").arg(identity.device).arg(identity.inode);
}

// The folder whose changes tell that the file at `path` appeared or was replaced: its own,
// or while that is missing, the one above it.
QString folderToWatch(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath();
}

QString unreadableSentence(const QString& path) {
    return QString::fromUtf8("%1 n'a pas pu être lu.").arg(QDir::toNativeSeparators(path));
}

} // namespace

SourceSet::SourceSet(const QLocale& locale, Mode mode, QObject* parent)
    : QObject(parent), locale_(locale), mode_(mode), snapshot_(std::make_shared<const Snapshot>()) {
    settle_.setSingleShot(true);
    rescan_.setSingleShot(true);
    rescan_.setInterval(rescanMs);
    connect(&settle_, &QTimer::timeout, this, &SourceSet::reloadPending);
    connect(&rescan_, &QTimer::timeout, this, &SourceSet::rescan);
    connect(&watcher_, &InotifyWatcher::fileChanged, this, &SourceSet::changedOnDisk);
    connect(&watcher_, &InotifyWatcher::directoryChanged, this, &SourceSet::changedOnDisk);
    connect(&poller_, &PollingWatcher::fileChanged, this, &SourceSet::changedOnDisk);
}

SourceSet::~SourceSet() = default;

std::vector<SourceSet::ClassRead> SourceSet::add(const QStringList& paths) {
    std::vector<ClassRead> read;
    Classe classe;
    for (const QString& path : paths) {
        const QString absolute = absolutePath(path);
        const QFileInfo info(absolute);
        if (info.isDir()) {
            classe.folders << absolute;
        } else if (absolute.endsWith(QLatin1String(classExtension)) && info.isFile()) {
            const LoadedClass loaded = loadClass(absolute);
            problems_ << loaded.problem;
            if (loaded.problem.isEmpty()) {
                read.push_back({path, loaded.classe.filters});
            }
            classe.folders << loaded.classe.folders;
            classe.files << loaded.classe.files;
            classe.names.insert(loaded.classe.names);
            classe.dateForms.insert(loaded.classe.dateForms);
        } else {
            classe.files << absolute;
        }
    }
    problems_.removeAll(QString());
    add(classe);
    return read;
}

void SourceSet::add(const Classe& classe) {
    names_.insert(classe.names);
    dateForms_.insert(classe.dateForms);
    std::vector<int> added;
    for (const QString& folder : classe.folders) {
        const QString absolute = absolutePath(folder);
        if (folders_.contains(absolute)) {
            continue;
        }
        folders_ << absolute;
        const ClassScan scan = scanClassFolder(absolute);
        for (const QString& unreadable : scan.unreadable) {
            problems_ << unreadableSentence(unreadable);
        }
        if (scan.cut) {
            problems_ << QString::fromUtf8("%1 contient bien trop de fichiers pour une classe : "
                                           "seuls les premiers ont été lus.")
                             .arg(QDir::toNativeSeparators(absolute));
        }
        for (const FoundFile& file : scan.files) {
            if (!paths_.contains(file.path) && !byIdentity_.contains(identityKey(file.id)) &&
                open(file.path)) {
                added.push_back(static_cast<int>(sources_.size()) - 1);
                found_.insert(file.path);
            }
        }
        if (mode_ == Mode::Live) {
            watchFolders(scan.folders);
        }
    }
    for (const QString& file : classe.files) {
        if (open(file)) {
            added.push_back(static_cast<int>(sources_.size()) - 1);
            files_ << sources_.back()->path();
        }
    }
    opened(added);
    publish();
}

Classe SourceSet::classe() const {
    Classe classe;
    classe.folders = folders_;
    classe.files = files_;
    for (const QString& path : std::as_const(paths_)) {
        if (const auto name = names_.constFind(path); name != names_.constEnd()) {
            classe.names.insert(path, *name);
        }
    }
    for (const auto& source : sources_) {
        if (source->pickedDateForm() >= 0) {
            classe.dateForms.insert(source->path(), source->pickedDateForm());
        }
    }
    return classe;
}

bool SourceSet::open(const QString& path) {
    const QString absolute = absolutePath(path);
    if (paths_.contains(absolute)) {
        ++duplicates_;
        return false;
    }
    if (sources_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return false; // beyond memory long before
    }
    if (const ReadableFile file(absolute); file.state() == FileState::Read) {
        const QString key = identityKey(file.identity());
        if (byIdentity_.contains(key)) {
            ++duplicates_;
            return false;
        }
        byIdentity_.insert(key, static_cast<int>(sources_.size()));
    }
    auto source =
        std::make_unique<Source>(absolute, static_cast<std::uint32_t>(sources_.size()), locale_);
    if (const auto form = dateForms_.constFind(absolute); form != dateForms_.constEnd()) {
        source->pickDateForm(*form);
    }
    source->load();
    paths_.insert(absolute);
    autoNames_ << pupilName(absolute);
    sources_.push_back(std::move(source));
    return true;
}

void SourceSet::opened(const std::vector<int>& added) {
    if (added.empty()) {
        return;
    }
    QStringList all;
    for (const auto& source : sources_) {
        all << source->path();
    }
    labels_ = sourceLabels(all);
    if (mode_ == Mode::Live) {
        watch(added);
    }
}

void SourceSet::close(std::vector<int> sources) {
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    if (sources.empty()) {
        return;
    }
    QStringList pendingPaths;
    for (const int s : std::as_const(pending_)) {
        pendingPaths << sources_[s]->path();
    }
    for (auto s = sources.rbegin(); s != sources.rend(); ++s) {
        const QString path = sources_[*s]->path();
        paths_.remove(path);
        files_.removeAll(path);
        names_.remove(path);
        if (found_.remove(path)) {
            closed_.insert(path);
        }
        sources_.erase(sources_.begin() + *s);
        autoNames_.removeAt(*s);
    }
    // The sources after a closed one move down: their tallies follow.
    pending_.clear();
    byIdentity_.clear();
    QStringList all;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        Source& source = *sources_[s];
        source.renumber(static_cast<std::uint32_t>(s));
        if (source.reading()->state == FileState::Read) {
            byIdentity_.insert(identityKey(source.identity()), static_cast<int>(s));
        }
        if (pendingPaths.contains(source.path())) {
            pending_.insert(static_cast<int>(s));
        }
        all << source.path();
    }
    labels_ = sourceLabels(all);
    if (mode_ == Mode::Live) {
        rewatch();
    }
}

void SourceSet::closeFile(const QString& path) {
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        if (sources_[s]->path() == path) {
            close({static_cast<int>(s)});
            publish();
            return;
        }
    }
}

std::vector<int> SourceSet::sourcesOf(const QString& pupil) const {
    const auto index = static_cast<int>(snapshot_->pupils.indexOf(pupil));
    QSet<QString> paths;
    for (std::uint32_t s = 0; index >= 0 && s < snapshot_->sources.size(); ++s) {
        if (snapshot_->pupilOf(s) == index) {
            paths.insert(snapshot_->sources[s]->path);
        }
    }
    // By path: the files open may have changed since the snapshot was published.
    std::vector<int> sources;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        if (paths.contains(sources_[s]->path())) {
            sources.push_back(static_cast<int>(s));
        }
    }
    return sources;
}

void SourceSet::closePupil(const QString& pupil) {
    const std::vector<int> sources = sourcesOf(pupil);
    if (sources.empty()) {
        return;
    }
    close(sources);
    publish();
}

void SourceSet::renamePupil(const QString& pupil, const QString& name) {
    const std::vector<int> sources = sourcesOf(pupil);
    if (sources.empty()) {
        return;
    }
    const QString given = name.simplified();
    for (const int s : sources) {
        const QString& path = sources_[s]->path();
        if (given.isEmpty() || given == autoNames_[s]) {
            names_.remove(path);
        } else {
            names_.insert(path, given);
        }
    }
    publish();
}

void SourceSet::watch(const std::vector<int>& sources) {
    // The file itself for lines added in place, watched afresh since a rename puts another
    // file at its path; its folder for a file created or renamed over it. A file on a network
    // or FUSE file system is looked at every few seconds instead, created or replaced alike.
    QStringList files;
    QStringList folders;
    for (const int s : sources) {
        const QString& path = sources_[s]->path();
        if (needsPolling(path)) {
            if (!watchers_.contains(path)) {
                poller_.addPath(path);
                watchers_[path] = {s};
            }
            continue;
        }
        if (sources_[s]->reading()->state == FileState::Read) {
            watcher_.removePath(path);
            files << path;
            watchers_[path] = {s};
        }
        const QString folder = folderToWatch(path);
        if (watchedFolder_.value(s) != folder) {
            watchedFolder_.insert(s, folder);
            std::vector<int>& readers = watchers_[folder];
            if (readers.empty() && !classFolders_.contains(folder)) {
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

void SourceSet::watchFolders(const QStringList& folders) {
    QStringList heard;
    for (const QString& folder : folders) {
        if (classFolders_.contains(folder)) {
            continue;
        }
        classFolders_.insert(folder);
        if (needsPolling(folder)) {
            poller_.addPath(folder); // its times change as files come and go
        } else if (!watchers_.contains(folder)) {
            heard << folder;
        }
    }
    if (!heard.isEmpty()) {
        watcher_.addPaths(heard);
    }
}

void SourceSet::rewatch() {
    for (const QString& path : watcher_.paths()) {
        watcher_.removePath(path);
    }
    for (const QString& path : poller_.paths()) {
        poller_.removePath(path);
    }
    watchers_.clear();
    watchedFolder_.clear();
    const QSet<QString> folders = std::exchange(classFolders_, {});
    watchFolders(folders.values());
    std::vector<int> all(sources_.size());
    std::iota(all.begin(), all.end(), 0);
    watch(all);
}

void SourceSet::changedOnDisk(const QString& path) {
    if (classFolders_.contains(path) && !rescan_.isActive()) {
        rescan_.start();
    }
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
    settle_.start(std::clamp(maxWaitMs - static_cast<int>(waiting_.elapsed()), 0, settleMs));
}

void SourceSet::rescan() {
    QSet<QString> present;
    std::vector<FoundFile> appeared;
    for (const QString& folder : std::as_const(folders_)) {
        const ClassScan scan = scanClassFolder(folder);
        for (const FoundFile& file : scan.files) {
            present.insert(file.path);
            if (!paths_.contains(file.path) && !closed_.contains(file.path) &&
                !byIdentity_.contains(identityKey(file.id))) {
                appeared.push_back(file);
            }
        }
        watchFolders(scan.folders);
    }
    std::vector<int> gone;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        const QString& path = sources_[s]->path();
        if (found_.contains(path) && !present.contains(path) && !files_.contains(path)) {
            gone.push_back(static_cast<int>(s));
        }
    }
    for (const int s : gone) {
        found_.remove(sources_[s]->path()); // gone from the folder, not closed by the teacher
    }
    close(gone);
    std::vector<int> added;
    for (const FoundFile& file : appeared) {
        if (open(file.path)) {
            added.push_back(static_cast<int>(sources_.size()) - 1);
            found_.insert(file.path);
        }
    }
    opened(added);
    if (!gone.empty() || !added.empty()) {
        publish();
    }
}

void SourceSet::reloadPending() {
    std::vector<int> reread;
    for (const int s : std::as_const(pending_)) {
        const FileIdentity before = sources_[s]->identity();
        if (sources_[s]->load()) {
            reread.push_back(s);
        }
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

void SourceSet::pickDateForm(const QString& path, int form) {
    dateForms_.insert(path, form); // kept should the file go and come back
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        if (sources_[s]->path() == path) {
            sources_[s]->pickDateForm(form);
            pending_.insert(static_cast<int>(s));
            reloadPending();
            return;
        }
    }
}

void SourceSet::publish() {
    auto next = std::make_shared<Snapshot>();
    QStringList names;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        names << names_.value(sources_[s]->path(), autoNames_[static_cast<qsizetype>(s)]);
    }
    PupilGroups groups = groupPupils(names);
    // Only a pupil of several files needs its lines compared: their digests are kept.
    std::vector<int> files(static_cast<std::size_t>(groups.pupils.size()));
    for (const int pupil : groups.pupilOfSource) {
        ++files[static_cast<std::size_t>(pupil)];
    }
    next->sources.reserve(sources_.size());
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        Source& source = *sources_[s];
        if (files[static_cast<std::size_t>(groups.pupilOfSource[s])] > 1 &&
            !source.keepsDigests()) {
            source.keepDigests();
            source.load();
        }
        next->sources.push_back(source.reading());
    }
    next->labels = labels_;
    next->duplicates = duplicates_;
    next->problems = problems_;
    next->pupils = std::move(groups.pupils);
    next->pupilOfSource = std::move(groups.pupilOfSource);
    counter_.count(*next);
    snapshot_ = std::move(next);
    emit changed();
}

} // namespace bilan
