#pragma once

#include <QString>

namespace results {

// The path that opening `path` writes to: `path` itself, or the end of its chain of symbolic
// links, whether or not that end exists. A loop of links gives `path`.
QString linkTarget(const QString& path);

} // namespace results
