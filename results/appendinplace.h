#pragma once

#include <QByteArray>
#include <QString>

namespace results {

enum class AppendOutcome {
    Appended,
    NotWritable, // the user may not write the file
    WriteFailed, // the write or the flush to disk stopped short; the file is as it was
};

// Adds `line` at the end of the file at `path`, through any link, in one write flushed to
// disk. The file keeps its inode, owner, mode and links, and needs only the line's space.
// Callers serialise appends to one file.
AppendOutcome appendInPlace(const QString& path, const QByteArray& line);

} // namespace results
