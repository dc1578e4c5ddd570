#pragma once

#include "writeoutcome.h"

#include <QByteArray>
#include <QString>

namespace results {

// Makes the file at `path` (through any link) holding `content`, unless a file is already
// there (AlreadyThere). It appears whole or not at all: written and flushed to disk under a
// temporary name, then renamed to `path` by a rename that never replaces a file.
WriteOutcome createFile(const QString& path, const QByteArray& content);

} // namespace results
