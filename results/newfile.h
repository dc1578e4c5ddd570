#pragma once

#include <QByteArray>
#include <QString>

namespace results {

enum class CreateOutcome {
    Created,
    AlreadyThere, // another process made it first; it was left as it was
    CannotCreate,
    WriteFailed,
};

// Makes the file at `path` (through any link) holding `content`, unless a file is already
// there. It appears whole or not at all: written and flushed to disk under a temporary name,
// then renamed to `path` by a rename that never replaces a file.
CreateOutcome createFile(const QString& path, const QByteArray& content);

} // namespace results
