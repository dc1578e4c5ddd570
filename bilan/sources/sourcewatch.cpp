// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourcewatch.h"

#include "nativepath.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace bilan {

namespace {

// Changes come in bursts (a write, a rename): wait for the burst to end, but never longer than
// `maxWaitMs` after its first change, so that steady writes still show.
constexpr int settleMs = 50;
constexpr int maxWaitMs = 250;

QString above(const QString& path) {
    return QDir::cleanPath(path + QStringLiteral("/.."));
}

// The folder whose changes tell that `path` appeared or was replaced: the one holding it, or
// while that is missing, the one above it.
QString folderToWatch(const QString& path) {
    const QString folder = above(path);
    return isFolder(folder) ? folder : above(folder);
}

} // namespace

SourceWatch::SourceWatch(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &SourceWatch::settle);
    connect(&watcher_, &InotifyWatcher::fileChanged, this, &SourceWatch::changedOnDisk);
    connect(&watcher_, &InotifyWatcher::directoryChanged, this, &SourceWatch::changedOnDisk);
}

void SourceWatch::watchFile(const QString& path) {
    files_.insert(path);
    watcher_.removePath(path);
    watcher_.addPaths({path}); // a missing file is heard of through its folder
    const QString folder = folderToWatch(path);
    const QString before = folderOf_.value(path);
    if (before != folder) {
        holdFolder(folder, path);
        if (!before.isEmpty()) {
            releaseFolder(before, path);
        }
    }
}

void SourceWatch::unwatchFile(const QString& path) {
    if (!files_.remove(path)) {
        return;
    }
    pendingFiles_.remove(path);
    if (!classFolders_.contains(path) && !filesIn_.contains(path)) {
        watcher_.removePath(path);
    }
    if (const QString folder = folderOf_.take(path); !folder.isEmpty()) {
        releaseFolder(folder, path);
    }
}

void SourceWatch::holdFolder(const QString& folder, const QString& file) {
    folderOf_.insert(file, folder);
    QSet<QString>& holders = filesIn_[folder];
    if (holders.isEmpty() && !classFolders_.contains(folder)) {
        watcher_.addPaths({folder});
    }
    holders.insert(file);
}

void SourceWatch::releaseFolder(const QString& folder, const QString& file) {
    const auto holders = filesIn_.find(folder);
    if (holders == filesIn_.end()) {
        return;
    }
    holders->remove(file);
    if (holders->isEmpty()) {
        filesIn_.erase(holders);
        if (!classFolders_.contains(folder) && !files_.contains(folder)) {
            watcher_.removePath(folder);
        }
    }
}

void SourceWatch::watchClassFolders(const QStringList& folders) {
    for (const QString& folder : folders) {
        classFolders_.insert(folder);
    }
    // Also those watched before: a folder that went away lost its watch, and may be back.
    watcher_.addPaths(folders);
}

void SourceWatch::watchClassRoot(const QString& root) {
    watchClassFolders({root, folderToWatch(root)});
}

QStringList SourceWatch::paths() const {
    return watcher_.paths();
}

void SourceWatch::changedOnDisk(const QString& path) {
    const bool heard =
        classFolders_.contains(path) || files_.contains(path) || filesIn_.contains(path);
    if (!heard) {
        return;
    }
    if (pendingFiles_.isEmpty() && !classesChanged_) {
        waiting_.start();
    }
    classesChanged_ = classesChanged_ || classFolders_.contains(path);
    if (files_.contains(path)) {
        pendingFiles_.insert(path);
    }
    for (const QString& file : filesIn_.value(path)) {
        pendingFiles_.insert(file);
    }
    settle_.start(std::clamp(maxWaitMs - static_cast<int>(waiting_.elapsed()), 0, settleMs));
}

void SourceWatch::settle() {
    const QStringList files = std::exchange(pendingFiles_, {}).values();
    const bool classes = std::exchange(classesChanged_, false);
    emit settled(files, classes);
}

} // namespace bilan
