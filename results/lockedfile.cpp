// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lockedfile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace results {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file may at least be read, when it may not be opened for writing.
bool readable(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

LockedFile::LockedFile(const QByteArray& path, QDeadlineTimer deadline) {
    for (;;) {
        state_ = open(path);
        if (state_ != State::Held) {
            return;
        }
        if (!waitForLock(deadline)) {
            state_ = State::Unwritable;
            release();
            return;
        }
        // A program that replaces the file by a rename may have done so while we waited:
        // the lock is then on a file nobody reads any more.
        struct stat locked {};
        struct stat current {};
        if (::fstat(fd_, &locked) == 0 && ::stat(path.constData(), &current) == 0 &&
            sameFile(locked, current)) {
            return;
        }
        release();
        if (deadline.hasExpired()) {
            state_ = State::Unwritable;
            return;
        }
    }
}

LockedFile::~LockedFile() {
    release();
}

LockedFile::State LockedFile::open(const QByteArray& path) {
    // Non-blocking, so that a pipe with the file's name cannot hang the window.
    fd_ = ::open(path.constData(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return State::Missing;
        }
        return errno != EISDIR && !readable(path) ? State::Unreadable : State::Unwritable;
    }
    struct stat opened {};
    if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        release();
        return State::Unwritable;
    }
    return State::Held;
}

void LockedFile::release() {
    if (fd_ >= 0) {
        ::close(fd_); // drops the lock
        fd_ = -1;
    }
}

// Polls rather than blocks, so that a holder that never lets go costs at most the deadline.
bool LockedFile::waitForLock(QDeadlineTimer deadline) const {
    std::chrono::milliseconds pause(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK || deadline.hasExpired()) {
            return false;
        }
        std::this_thread::sleep_for(std::min(
            pause, std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()))));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

} // namespace results
