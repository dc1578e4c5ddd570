// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandline.h"

namespace bilan {

// Writes the exports the command line asks for, without a window; the exit status: 0, or 2
// after a sentence on the standard error saying what went wrong.
int runExports(const CommandLine& line);

} // namespace bilan
