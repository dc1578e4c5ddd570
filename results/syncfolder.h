#pragma once

#include <QString>

namespace results {

// Flushes the folder holding `path` to disk, so that a rename or a new name in it survives a
// power cut. Best effort: the file's content is already on disk, and a folder we may not read
// cannot be flushed.
void syncFolderOf(const QString& path);

} // namespace results
