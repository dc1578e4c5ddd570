// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pollingwatch.h"

#include "nativepath.h"

#include <QDir>

#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace bilan {

namespace {

// The statfs type values whose files are polled rather than left to inotify; changesEscapeInotify
// searches them in order, so their order has no effect.
constexpr std::array<std::uint32_t, 16> polledFileSystems{
    0x6969,     // NFS
    0x517B,     // SMB
    0xFE534D42, // SMB2
    0xFF534D42, // CIFS
    0x65735546, // FUSE: sshfs, bindfs, GVfs, glusterfs, virtiofs
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x01021997, // 9P
    0x00C36400, // Ceph
    0x0BD00BD0, // Lustre
    0x01161970, // GFS2
    0x7461636F, // OCFS2
    0x564C,     // NCP
    0x786F4256, // VirtualBox shared folders
    0x13661366, // OrangeFS
};

// The seconds are widened to 64 bits before the multiplication, so the product cannot overflow a
// 32-bit time_t; for example 2 s and 500 ns give 2000000500.
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

bool changesEscapeInotify(std::uint32_t magic) {
    return std::find(polledFileSystems.begin(), polledFileSystems.end(), magic) !=
           polledFileSystems.end();
}

// Walks up from a path that does not exist yet: "/mnt/share/a/b.csv" with no "a" fails twice and
// settles on "/mnt/share". It returns false only when even "/" cannot be statted.
bool needsPolling(const QString& path) {
    QString nearest = absolutePath(path);
    struct statfs status {};
    while (statfs(nativePath(nearest).constData(), &status) != 0) {
        if (nearest == u'/') {
            return false;
        }
        nearest = QDir::cleanPath(nearest + QStringLiteral("/.."));
    }
    return changesEscapeInotify(static_cast<std::uint32_t>(status.f_type));
}

// The timer only starts at the first addPath, so a watcher with no paths never polls.
PollingWatcher::PollingWatcher(QObject* parent, int intervalMs) : QObject(parent) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &PollingWatcher::poll);
}

// Inserting again resets the path's baseline, and start() restarts a running timer, so the next
// poll comes a full interval later.
void PollingWatcher::addPath(const QString& path) {
    files_.insert(path, stateOf(path));
    timer_.start();
}

void PollingWatcher::removePath(const QString& path) {
    files_.remove(path);
    if (files_.isEmpty()) {
        timer_.stop();
    }
}

// A path that statPath cannot stat gives a default state: exists false and every field zero. A
// file still missing therefore compares equal and is not reported, while its appearing changes
// exists.
PollingWatcher::FileState PollingWatcher::stateOf(const QString& path) {
    struct stat status {};
    if (!statPath(path, status)) {
        return {};
    }
    return {true,
            status.st_dev,
            status.st_ino,
            status.st_size,
            nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

void PollingWatcher::poll() {
    QStringList changed;
    for (auto it = files_.begin(); it != files_.end(); ++it) {
        const FileState now = stateOf(it.key());
        // The defaulted comparison covers every field, so a file replaced by a rename shows
        // through its inode even when its size and times match.
        if (!(now == it.value())) {
            it.value() = now;
            changed << it.key();
        }
    }
    // Emitted after the loop: a receiver may add or remove paths.
    for (const QString& path : changed) {
        emit fileChanged(path);
    }
}

} // namespace bilan
