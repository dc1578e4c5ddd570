// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputfile.h"

#include "nativepath.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bilan {

namespace {

constexpr int maxLinkHops = 40; // as the kernel allows
constexpr int temporaryAttempts = 8;
constexpr qsizetype writePiece = qsizetype{8} << 20;

bool identify(const QString& path, struct stat& info) {
    return path == standardOutput ? ::fstat(STDOUT_FILENO, &info) == 0 : statPath(path, info);
}

QString absoluteName(const QString& path) {
    return path == standardOutput ? path : absolutePath(path);
}

// The name that opening `path` writes to: the end of its chain of symbolic links, there or not.
QByteArray linkEnd(QByteArray path) {
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || length == sizeof target) {
            break;
        }
        const QByteArray next(target, length);
        const qsizetype slash = path.lastIndexOf('/');
        path = next.startsWith('/') || slash < 0 ? next : path.left(slash + 1) + next;
    }
    return path;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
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

int writeInPlace(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// A name of its own beside `target`, so that neither a leftover nor another process's file is
// in the way; -1 with errno set when none can be made.
int createTemporary(const QByteArray& target, QByteArray& name) {
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
               ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

int replaceThroughTemporary(const QByteArray& target, const QByteArray& bytes) {
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    // The rename would ignore the old file's protection: refuse, as opening it would.
    if (replacing && ::access(target.constData(), W_OK) != 0) {
        return errno;
    }
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        return errno;
    }
    if (replacing) {
        ::fchmod(fd, old.st_mode & 07777);
        // Only root may give a file away; the rest keeps the user's own.
        [[maybe_unused]] const int given = ::fchown(fd, old.st_uid, old.st_gid);
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        return error;
    }
    // The new name survives a power cut once its folder is on disk too; best effort.
    if (const int folder = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

// 0, or the errno that stopped the writing.
int put(const QString& output, const QByteArray& bytes) {
    if (output == standardOutput) {
        return writeAll(STDOUT_FILENO, bytes);
    }
    // The kernel follows the links, /proc's too (/dev/stdout); only a regular file, or a name
    // not there yet, is replaced at the end of its chain of links.
    const QByteArray name = nativePath(output);
    struct stat info {};
    const bool there = ::stat(name.constData(), &info) == 0;
    if (!there && errno != ENOENT) {
        return errno;
    }
    if (there && !S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? EISDIR : writeInPlace(name, bytes);
    }
    return replaceThroughTemporary(linkEnd(name), bytes);
}

} // namespace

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
    if (!overwrittenAmong(output, inputs).isEmpty()) {
        return {ExportFailure::Kind::OutputIsInput, output};
    }
    const int error = put(output, bytes);
    return error == 0 ? ExportFailure{}
                      : ExportFailure{ExportFailure::Kind::System, output, {}, error};
}

} // namespace bilan
