// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "appendinplace.h"

#include "flushedwrite.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace results {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

WriteOutcome appendInPlace(int fd, const QByteArray& line) {
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        return WriteOutcome::CannotOpen;
    }
    QByteArray bytes = line;
    if (before.st_size > 0) {
        char last = 0;
        ssize_t got;
        do {
            got = ::pread(fd, &last, 1, before.st_size - 1);
        } while (got < 0 && errno == EINTR);
        if (got != 1) {
            return WriteOutcome::CannotOpen;
        }
        if (!isLineEnd(last)) {
            bytes.prepend("\r\n");
        }
    }
    if (!writeFlushed(fd, bytes)) {
        // Takes back a part-line; should even that fail, the failure is still reported.
        [[maybe_unused]] const int undone = ::ftruncate(fd, before.st_size);
        return WriteOutcome::WriteFailed;
    }
    return WriteOutcome::Written;
}

} // namespace results
