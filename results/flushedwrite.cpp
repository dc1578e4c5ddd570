// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flushedwrite.h"

#include <cerrno>
#include <unistd.h>

namespace results {

bool writeFlushed(int fd, const QByteArray& bytes) {
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } while (written < 0 && errno == EINTR);
    return written == bytes.size() && ::fsync(fd) == 0;
}

} // namespace results
