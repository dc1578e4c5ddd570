#pragma once

#include <QByteArray>

namespace results {

// Writes `bytes` to `fd` in one write, so that a reader or a kill sees all of them or none,
// then flushes the file to disk; false when either stops short.
bool writeFlushed(int fd, const QByteArray& bytes);

} // namespace results
