// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputfile.h"

#include "nativepath.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bilan {

namespace {

using Kind = ExportFailure::Kind;

constexpr int temporaryAttempts = 8;
constexpr int maxCopies = 999;
constexpr qsizetype writePiece = qsizetype{8} << 20;

ExportFailure systemFailure(int error) {
    return {Kind::System, {}, {}, error};
}

bool identify(const QString& path, struct stat& info) {
    return path == standardOutput ? ::fstat(STDOUT_FILENO, &info) == 0 : statPath(path, info);
}

QString absoluteName(const QString& path) {
    return path == standardOutput ? path : absolutePath(path);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray realFolderOf(const QByteArray& path) {
    char* real = ::realpath(folderOf(path).constData(), nullptr);
    const QByteArray folder(real);
    std::free(real);
    return folder;
}

// /dev/fd/N, /proc/self/fd/N, /dev/stderr: links the system keeps to the program's own
// descriptors, such as a shell's `>(…)`; nobody can plant one.
bool descriptorName(const QByteArray& name) {
    const QByteArray folder = realFolderOf(name);
    if (folder == "/proc/" + QByteArray::number(::getpid()) + "/fd") {
        return true;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    return folder == "/dev" && length > 0 &&
           QByteArray(target, length).startsWith("/proc/self/fd/");
}

// Waits until `fd`, opened without blocking, takes more bytes; false with errno ETIMEDOUT when
// it took none for stallSeconds.
bool waitWritable(int fd) {
    pollfd entry{fd, POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, stallSeconds * 1000);
        if (ready > 0) {
            return true; // an error or a reader gone: the next write says which
        }
        if (ready == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// 0, or the errno of the write that stopped short.
int writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min(left, writePiece)));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            if (!waitWritable(fd)) {
                return errno;
            }
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        // The disk starts on each piece while the next is copied: the file's last sync then
        // waits for less than the whole file.
        ::sync_file_range(fd, data - bytes.constData(), written, SYNC_FILE_RANGE_WRITE);
        data += written;
        left -= written;
    }
    return 0;
}

ExportFailure writeFailure(int error) {
    return error == 0           ? ExportFailure{}
           : error == ETIMEDOUT ? ExportFailure{Kind::Stalled, {}, {}, 0, stallSeconds}
                                : systemFailure(error);
}

// A pipe with a reader or a character device, written where it is. The open never waits for a
// reader, and the type is checked on what was opened, whatever the name held a moment before.
ExportFailure writeInPlace(const QByteArray& name, bool followLink, const QByteArray& bytes) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                                (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        return errno == ENXIO                  ? ExportFailure{Kind::NoReader}
               : errno == ELOOP && !followLink ? ExportFailure{Kind::Link}
                                               : systemFailure(errno);
    }
    struct stat info {};
    ExportFailure failure;
    if (::fstat(fd, &info) != 0) {
        failure = systemFailure(errno);
    } else if (!S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
        failure = {Kind::NotAFile};
    } else {
        failure = writeFailure(writeAll(fd, bytes));
    }
    if (::close(fd) != 0 && !failure.failed()) {
        failure = systemFailure(errno);
    }
    return failure;
}

// A short name of its own in `folder`, so that neither a leftover nor another process's file is
// in the way, and a final name as long as the system allows still has room beside it; -1 with
// errno set when none can be made.
int createTemporary(const QByteArray& folder, QByteArray& name) {
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        name = folder + "/lecture-cles-" +
               QByteArray::number(QRandomGenerator::system()->generate64() >> 24, 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The new name survives a power cut once its folder is on disk too; best effort.
void syncFolder(const QByteArray& folder) {
    if (const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// `bytes` whole on disk in a temporary file of `folder`, given the mode and owner of `old`
// when there is one; 0 or the errno, with no temporary file left behind.
int writeTemporary(const QByteArray& folder, const QByteArray& bytes, const struct stat* old,
                   QByteArray& temporary) {
    const int fd = createTemporary(folder, temporary);
    if (fd < 0) {
        return errno;
    }
    if (old != nullptr) {
        ::fchmod(fd, old->st_mode & 07777);
        // Only root may give a file away; the rest keeps the user's own.
        [[maybe_unused]] const int given = ::fchown(fd, old->st_uid, old->st_gid);
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
    }
    return error;
}

// A regular file at `target`, or none: the rename replaces the name itself, so even a link
// planted there meanwhile is replaced rather than written through.
ExportFailure replaceThroughTemporary(const QByteArray& target, const QByteArray& bytes,
                                      const struct stat* old) {
    // The rename would ignore the old file's protection: refuse, as opening it would.
    if (old != nullptr && ::access(target.constData(), W_OK) != 0) {
        return systemFailure(errno);
    }
    const QByteArray folder = folderOf(target);
    QByteArray temporary;
    if (const int error = writeTemporary(folder, bytes, old, temporary); error != 0) {
        return systemFailure(error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemFailure(error);
    }
    syncFolder(folder);
    return {};
}

// Gives `temporary` the name `target` only if nothing holds it: 0, EEXIST, or another errno.
int placeWhereFree(const QByteArray& temporary, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without that rename: a hard link is made only where nothing is.
    if (::link(temporary.constData(), target.constData()) == 0) {
        ::unlink(temporary.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return errno;
    }
    // Nor hard links (a USB key's FAT): looked at just before.
    struct stat info {};
    if (::lstat(target.constData(), &info) == 0) {
        return EEXIST;
    }
    if (errno != ENOENT) {
        return errno;
    }
    return ::rename(temporary.constData(), target.constData()) == 0 ? 0 : errno;
}

ExportFailure put(const QString& output, const QByteArray& bytes) {
    if (namesStandardOutput(output)) {
        return writeFailure(writeAll(STDOUT_FILENO, bytes));
    }
    const QByteArray name = nativePath(output);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        return errno == ENOENT ? replaceThroughTemporary(name, bytes, nullptr)
                               : systemFailure(errno);
    }
    switch (info.st_mode & S_IFMT) {
    case S_IFREG:
        return replaceThroughTemporary(name, bytes, &info);
    case S_IFLNK:
        return descriptorName(name) ? writeInPlace(name, true, bytes) : ExportFailure{Kind::Link};
    case S_IFDIR:
        return systemFailure(EISDIR);
    case S_IFIFO:
    case S_IFCHR:
        return writeInPlace(name, false, bytes);
    default:
        return {Kind::NotAFile};
    }
}

} // namespace

bool namesStandardOutput(const QString& output) {
    if (output == standardOutput) {
        return true;
    }
    struct stat named {};
    struct stat out {};
    return statPath(output, named) && ::fstat(STDOUT_FILENO, &out) == 0 &&
           named.st_dev == out.st_dev && named.st_ino == out.st_ino;
}

QString overwrittenAmong(const QString& output, const QStringList& others) {
    struct stat written {};
    const bool there = identify(output, written);
    for (const QString& other : others) {
        struct stat info {};
        if (there && S_ISREG(written.st_mode) && identify(other, info)
                ? info.st_dev == written.st_dev && info.st_ino == written.st_ino
                : absoluteName(other) == absoluteName(output)) {
            return other;
        }
    }
    return {};
}

ExportFailure writeOutput(const QString& output, const QByteArray& bytes,
                          const QStringList& inputs) {
    ExportFailure failure = overwrittenAmong(output, inputs).isEmpty()
                                ? put(output, bytes)
                                : ExportFailure{Kind::OutputIsInput};
    failure.path = output;
    return failure;
}

ExportFailure writeNewOutput(const std::function<QString(int copy)>& name, const QByteArray& bytes,
                             QString& written) {
    const QByteArray folder = folderOf(nativePath(name(1)));
    QByteArray temporary;
    if (const int error = writeTemporary(folder, bytes, nullptr, temporary); error != 0) {
        ExportFailure failure = systemFailure(error);
        failure.path = name(1);
        return failure;
    }
    for (int copy = 1; copy <= maxCopies; ++copy) {
        const QString path = name(copy);
        const int error = placeWhereFree(temporary, nativePath(path));
        if (error == 0) {
            syncFolder(folder);
            written = path;
            return {};
        }
        if (error != EEXIST) {
            ::unlink(temporary.constData());
            ExportFailure failure = systemFailure(error);
            failure.path = path;
            return failure;
        }
    }
    ::unlink(temporary.constData());
    return {Kind::NameTaken, name(1)};
}

} // namespace bilan
