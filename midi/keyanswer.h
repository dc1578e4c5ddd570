// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace midi {

// The note name a key stands for, in any octave: 0 for C (« DO ») up to 6 for B (« SI »).
// A black key, or a number outside MIDI's 0..127, names none.
std::optional<int> answerOfKey(int noteNumber);

} // namespace midi
