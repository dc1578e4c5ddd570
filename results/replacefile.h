#pragma once

#include "writeoutcome.h"

#include <QByteArray>
#include <QString>

namespace results {

// Puts `content` in place of the file at `path` through a temporary file beside it, flushed to
// disk and then renamed over it, so that `path` always holds either the old or the new content.
// A link stays a link and its target gets the content. The new file keeps the old one's
// permissions, and its owner and group where the process may give them; a user who may not
// write the old file gets CannotCreate. Callers serialise replacements of one file.
WriteOutcome replaceFile(const QString& path, const QByteArray& content);

} // namespace results
