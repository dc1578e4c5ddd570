// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace results {

// Flushes the folder holding `path` (file-system bytes) to disk, so that a new name in it
// survives a power cut. Best effort: the file's content is already on disk, and a folder we
// may not read cannot be flushed.
void syncFolderOf(const QByteArray& path);

} // namespace results
