#pragma once

#include <QByteArray>
#include <QString>

namespace results {

enum class ReplaceOutcome {
    Replaced,
    CannotCreate, // the user may not write the file, or no file could take its place
    WriteFailed,  // the write or the flush to disk stopped short; the old file is untouched
};

// Puts `content` in place of the file at `path` through a temporary file beside it, flushed to
// disk and then renamed over it, so that `path` always holds either the old or the new content.
// A link stays a link and its target gets the content. The new file keeps the old one's
// permissions, and its owner and group where the process may give them; a user who may not
// write the old file gets CannotCreate. Callers serialise replacements of one file.
ReplaceOutcome replaceFile(const QString& path, const QByteArray& content);

} // namespace results
