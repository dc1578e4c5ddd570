// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace results {

// Writes `bytes` to `fd` in one write, so that a reader or a kill sees all of them or none,
// then flushes the file to disk; false when either stops short.
bool writeFlushed(int fd, const QByteArray& bytes);

} // namespace results
