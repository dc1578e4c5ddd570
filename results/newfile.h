// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "writeoutcome.h"

#include <QByteArray>

namespace results {

// Makes the file at `path` (file-system bytes, through any link) holding `content`, unless a
// file is already there (AlreadyThere). It appears whole or not at all: written and flushed to
// disk under a temporary name, then renamed to `path` by a rename that never replaces a file.
WriteOutcome createFile(const QByteArray& path, const QByteArray& content);

} // namespace results
