// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace results {

// The path that opening `path` (file-system bytes) writes to: `path` itself, or the end of its
// chain of symbolic links, whether or not that end exists. A loop of links gives `path`.
QByteArray linkTarget(const QByteArray& path);

// The folder part of `path`: "." for a bare name, "/" for a name at the root.
QByteArray folderOf(const QByteArray& path);

} // namespace results
