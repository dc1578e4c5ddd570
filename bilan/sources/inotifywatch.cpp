// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inotifywatch.h"

#include "nativepath.h"

#include <QSocketNotifier>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bilan {

namespace {

// IN_ATTRIB also tells that a rename put another file at the path while the old one stays
// open somewhere: its link count changed.
constexpr std::uint32_t fileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                       IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
// After these, the watch is gone or the path may name another file than the one watched.
constexpr std::uint32_t watchLost = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB;

std::uint32_t eventsFor(bool folder) {
    return folder ? folderEvents : fileEvents;
}

// The path names nothing to watch: the caller hears of it, as of any missing file.
bool missing(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
}

} // namespace

InotifyWatcher::InotifyWatcher(QObject* parent) : QObject(parent) {
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &InotifyWatcher::readEvents);
    }
    connect(&polled_, &PollingWatcher::fileChanged, this, &InotifyWatcher::polledChanged);
}

InotifyWatcher::~InotifyWatcher() {
    notifier_.reset();
    if (inotify_ >= 0) {
        ::close(inotify_);
    }
}

QStringList InotifyWatcher::addPaths(const QStringList& paths) {
    QStringList failed;
    for (const QString& path : paths) {
        if (!add(path)) {
            failed << path;
        }
    }
    return failed;
}

bool InotifyWatcher::add(const QString& path) {
    if (watched_.contains(path)) {
        return true;
    }
    struct stat status {};
    if (!statPath(path, status)) {
        return false;
    }
    Watch watch{-1, S_ISDIR(status.st_mode)};
    if (needsPolling(path)) {
        poll(path, watch, nullptr); // changes from other machines escape inotify
    } else if (!watchWithInotify(path, watch)) {
        return false;
    }
    watched_.insert(path, watch);
    return true;
}

bool InotifyWatcher::watchWithInotify(const QString& path, Watch& watch) {
    if (inotify_ < 0) {
        poll(path, watch, "le système n'a plus d'instance inotify à donner");
        return true;
    }
    const int descriptor =
        inotify_add_watch(inotify_, nativePath(path).constData(), eventsFor(watch.folder));
    if (descriptor >= 0) {
        watch.descriptor = descriptor;
        pathsOf_[descriptor] << path;
        return true;
    }
    const int error = errno;
    if (missing(error)) {
        return false;
    }
    // A folder without read permission cannot be watched, but it can be looked at.
    poll(path, watch,
         error == ENOSPC ? "le système ne surveille pas plus de fichiers "
                           "(fs.inotify.max_user_watches)"
                         : nullptr);
    return true;
}

void InotifyWatcher::poll(const QString& path, Watch& watch, const char* why) {
    watch.descriptor = -1;
    polled_.addPath(path);
    if (why != nullptr && !toldPolling_) {
        toldPolling_ = true;
        std::fprintf(stderr,
                     "lecture-cles-bilan : %s ; les fichiers au-delà sont relus toutes les %d "
                     "secondes.\n",
                     why, pollInterval / 1000);
    }
}

bool InotifyWatcher::removePath(const QString& path) {
    const auto found = watched_.constFind(path);
    if (found == watched_.constEnd()) {
        return false;
    }
    if (found->descriptor >= 0) {
        forget(path, found->descriptor);
    } else {
        polled_.removePath(path);
    }
    watched_.erase(found);
    return true;
}

void InotifyWatcher::forget(const QString& path, int descriptor) {
    const auto found = pathsOf_.find(descriptor);
    if (found == pathsOf_.end()) {
        return;
    }
    found->removeOne(path);
    if (found->isEmpty()) {
        pathsOf_.erase(found);
        // Fails harmlessly when the kernel dropped the watch already.
        inotify_rm_watch(inotify_, descriptor);
    }
}

void InotifyWatcher::rewatch(const QString& path) {
    const auto found = watched_.find(path);
    if (found == watched_.end() || found->descriptor < 0) {
        return;
    }
    const int before = found->descriptor;
    const int now =
        inotify_add_watch(inotify_, nativePath(path).constData(), eventsFor(found->folder));
    if (now == before) {
        return; // still the same file
    }
    const int error = errno;
    forget(path, before);
    if (now >= 0) {
        found->descriptor = now;
        pathsOf_[now] << path;
    } else if (missing(error)) {
        watched_.erase(found); // gone: the folder's watch tells when it comes back
    } else {
        poll(path, *found, nullptr);
    }
}

void InotifyWatcher::readEvents() {
    Changes changes;
    QStringList lost;
    bool overflowed = false;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        for (const char* at = buffer; at < buffer + got;) {
            inotify_event event{};
            std::memcpy(&event, at, sizeof event);
            at += sizeof event + event.len;
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                overflowed = true;
                continue;
            }
            const auto paths = pathsOf_.constFind(event.wd);
            if (paths == pathsOf_.constEnd()) {
                continue; // a watch removed already
            }
            for (const QString& path : *paths) {
                (watched_.value(path).folder ? changes.folders : changes.files).insert(path);
                if ((event.mask & watchLost) != 0) {
                    lost << path;
                }
            }
        }
    }
    // Events were dropped: anything may have changed, any watched file been replaced.
    if (overflowed) {
        for (auto it = watched_.cbegin(); it != watched_.cend(); ++it) {
            if (it->descriptor >= 0) {
                (it->folder ? changes.folders : changes.files).insert(it.key());
                lost << it.key();
            }
        }
    }
    lost.removeDuplicates();
    for (const QString& path : std::as_const(lost)) {
        rewatch(path);
    }
    // Emitted last: a receiver may add or remove paths.
    for (const QString& path : std::as_const(changes.files)) {
        emit fileChanged(path);
    }
    for (const QString& path : std::as_const(changes.folders)) {
        emit directoryChanged(path);
    }
}

void InotifyWatcher::polledChanged(const QString& path) {
    const auto found = watched_.constFind(path);
    if (found == watched_.constEnd()) {
        return;
    }
    if (found->folder) {
        emit directoryChanged(path);
    } else {
        emit fileChanged(path);
    }
}

} // namespace bilan
