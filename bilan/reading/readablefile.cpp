// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "readablefile.h"

#include "nativepath.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bilan {

namespace {

FileState stateOfOpenFailure(int error) {
    switch (error) {
    // ENOTDIR means a folder in the path is not a folder, so the name leads nowhere, as with
    // ENOENT.
    case ENOENT:
    case ENOTDIR:
        return FileState::Missing;
    case ELOOP:
        return FileState::LinkLoop;
    case ENXIO:
        // Opening a socket by name fails with ENXIO.
        return FileState::Socket;
    default:
        return FileState::Unreadable;
    }
}

FileState stateOfType(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileState::Read;
    }
    if (S_ISDIR(mode)) {
        return FileState::Folder;
    }
    if (S_ISFIFO(mode)) {
        return FileState::Pipe;
    }
    if (S_ISSOCK(mode)) {
        return FileState::Socket;
    }
    // Character and block devices, and any other type, fall here.
    return FileState::Device;
}

} // namespace

namespace {

QString stateSentence(FileState state, const QString& shown) {
    switch (state) {
    case FileState::Read:
        // A file that was read gets an empty sentence. Every other sentence starts lower case so
        // opened() can capitalise it.
        return {};
    case FileState::Missing:
        return QString::fromUtf8("le fichier de résultats %1 n'existe pas.").arg(shown);
    case FileState::Unreadable:
        return QString::fromUtf8("le fichier de résultats %1 ne peut pas être lu.").arg(shown);
    case FileState::Folder:
        return QString::fromUtf8("%1 est un dossier, pas un fichier de résultats.").arg(shown);
    case FileState::Pipe:
        return QString::fromUtf8("%1 est un tube nommé, pas un fichier de résultats.").arg(shown);
    case FileState::Device:
        return QString::fromUtf8("%1 est un périphérique, pas un fichier de résultats.").arg(shown);
    case FileState::Socket:
        return QString::fromUtf8("%1 est une socket, pas un fichier de résultats.").arg(shown);
    case FileState::LinkLoop:
        return QString::fromUtf8("%1 est un lien symbolique qui ne mène à aucun fichier "
                                 "(une boucle de liens).")
            .arg(shown);
    }
    return {};
}

} // namespace

QString fileStateSentence(FileState state, const QString& shown, Opening opening) {
    return opened(stateSentence(state, shown), opening);
}

ReadableFile::ReadableFile(const QString& path) {
    // Non-blocking, so that a pipe without a writer does not hold the program.
    fd_ = openPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        // errno is read right after the failed open, before any other call can change it.
        state_ = stateOfOpenFailure(errno);
        return;
    }
    struct stat status {};
    // fstat runs on the descriptor, not on the name, so type, identity, size and time describe the
    // very file opened, even if the name is swapped in between.
    if (::fstat(fd_, &status) != 0) {
        state_ = FileState::Unreadable;
        return;
    }
    state_ = stateOfType(status.st_mode);
    // Device and inode together identify the file itself, so one file reached through two names
    // gives the same identity.
    identity_ = {status.st_dev, status.st_ino};
    size_ = status.st_size;
    // Modification time in nanoseconds since the epoch: seconds times 10^9 plus the nanosecond
    // part.
    modified_ = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool ReadableFile::seek(std::int64_t offset) {
    // Only regular files seek. The result is also false when lseek fails or lands anywhere but
    // `offset`.
    return state_ == FileState::Read && ::lseek(fd_, offset, SEEK_SET) == offset;
}

std::int64_t ReadableFile::read(char* buffer, std::int64_t size) {
    // Other states answer -1 without calling read, so errno is not set by this call.
    if (state_ != FileState::Read) {
        return -1;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, static_cast<std::size_t>(size));
        // A read cut by a signal is retried. Otherwise the byte count is returned: 0 at end of
        // file, or -1 with errno set.
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

} // namespace bilan
