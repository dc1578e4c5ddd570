// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyanswer.h"

#include <array>

namespace midi {

std::optional<int> answerOfKey(int noteNumber) {
    if (noteNumber < 0 || noteNumber > 127) {
        return std::nullopt;
    }
    // Semitones from C; -1 for the black keys.
    static constexpr std::array<int, 12> nameOfSemitone{0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    const int name = nameOfSemitone[static_cast<std::size_t>(noteNumber % 12)];
    if (name < 0) {
        return std::nullopt;
    }
    return name;
}

} // namespace midi
