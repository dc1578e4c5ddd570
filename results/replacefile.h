#pragma once

#include <QByteArray>
#include <QString>

namespace results {

enum class ReplaceOutcome {
    Replaced,
    CannotCreate, // no file could be made in the folder, or none could take the old one's place
    WriteFailed,  // the write or the flush to disk stopped short; the old file is untouched
};

// Puts `content` in place of the file at `path` through a temporary file beside it, flushed to
// disk and then renamed over it, so that `path` always holds either the old or the new content.
// The new file keeps the old one's permissions. Callers serialise replacements of one path.
ReplaceOutcome replaceFile(const QString& path, const QByteArray& content);

} // namespace results
