// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "linktarget.h"

#include <climits>
#include <unistd.h>

namespace results {

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray linkTarget(const QByteArray& path) {
    QByteArray current = path;
    char target[PATH_MAX];
    for (int depth = 0;; ++depth) {
        const ssize_t size = ::readlink(current.constData(), target, sizeof target);
        if (size < 0) {
            return current; // not a link, or nothing there
        }
        if (depth == 40) { // as the kernel gives up with ELOOP
            return path;
        }
        const QByteArray next(target, size);
        current = next.startsWith('/') ? next : folderOf(current) + '/' + next;
    }
}

} // namespace results
