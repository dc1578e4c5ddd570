// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "writeoutcome.h"

#include <QByteArray>

namespace results {

// Adds `line` (with its end) at the end of the file open for appending as `fd`, after a CR LF
// when the file's last line has no end, in one write flushed to disk. The earlier bytes stay
// as they are, line ends included, and the file keeps its inode, owner, mode, links and
// extended attributes. CannotOpen when the file's end cannot be read; on WriteFailed the file
// is as it was. Callers serialise appends to one file.
WriteOutcome appendInPlace(int fd, const QByteArray& line);

} // namespace results
