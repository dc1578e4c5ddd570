// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "newfile.h"

#include "flushedwrite.h"
#include "linktarget.h"
#include "syncfolder.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace results {

namespace {

// rename() that fails with EEXIST instead of replacing; link() where the file system does
// not take the flag.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from.constData(), to.constData()) != 0) {
        return false;
    }
    ::unlink(from.constData());
    return true;
}

} // namespace

WriteOutcome createFile(const QByteArray& path, const QByteArray& content) {
    const QByteArray target = linkTarget(path);
    // A name of its own, so that neither a leftover nor another process's file is in the way.
    const QByteArray temporary =
        target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return WriteOutcome::CannotCreate;
    }
    const bool written = writeFlushed(fd, content);
    ::close(fd);
    if (!written) {
        ::unlink(temporary.constData());
        return WriteOutcome::WriteFailed;
    }
    if (!renameNoReplace(temporary, target)) {
        const bool taken = errno == EEXIST;
        ::unlink(temporary.constData());
        return taken ? WriteOutcome::AlreadyThere : WriteOutcome::CannotCreate;
    }
    syncFolderOf(target);
    return WriteOutcome::Written;
}

} // namespace results
