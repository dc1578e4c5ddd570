// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace results {

// How a write to the results file ended.
enum class WriteOutcome {
    Written,
    AlreadyThere, // a new file was not made: another process made it first
    CannotOpen,   // the file could not be read
    CannotCreate, // the user may not write there, or no file could be made
    WriteFailed,  // the write or the flush to disk stopped short; the file is as it was
};

} // namespace results
