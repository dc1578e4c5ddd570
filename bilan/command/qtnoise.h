// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bilan {

// From now on, Qt's own debug, information and warning messages are dropped, so that a
// command-line export's standard error holds only its own sentences; critical and fatal ones
// still go to the handler in place before.
void dropQtNoise();

} // namespace bilan
