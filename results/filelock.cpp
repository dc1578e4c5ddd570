#include "filelock.h"

#include <QFile>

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

} // namespace

FileLock::FileLock(const QString& path, QDeadlineTimer deadline) {
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        // Non-blocking, so that a pipe with the file's name cannot hang the window.
        fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            state_ = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::CannotOpen;
            return;
        }
        struct stat opened {};
        if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            state_ = State::NotAFile;
            release();
            return;
        }
        if (!waitForLock(deadline)) {
            state_ = State::Busy;
            release();
            return;
        }
        // A rewrite by another process renames a new file over the one we waited for.
        struct stat current {};
        if (::stat(name.constData(), &current) == 0 && sameFile(opened, current)) {
            state_ = State::Held;
            return;
        }
        release();
        if (deadline.hasExpired()) {
            state_ = State::Busy;
            return;
        }
    }
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ >= 0) {
        ::close(fd_); // drops the lock
        fd_ = -1;
    }
}

// Polls rather than blocks, so that a holder that never lets go costs at most the deadline.
bool FileLock::waitForLock(QDeadlineTimer deadline) const {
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
