#pragma once

#include "writeoutcome.h"

#include <QByteArray>
#include <QString>

namespace results {

// Adds `line` at the end of the file at `path`, through any link, in one write flushed to
// disk; CannotCreate when the user may not write it. The file keeps its inode, owner, mode and
// links, and needs only the line's space. Callers serialise appends to one file.
WriteOutcome appendInPlace(const QString& path, const QByteArray& line);

} // namespace results
