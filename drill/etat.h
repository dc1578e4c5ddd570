// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace drill {

// Everything the program remembers while it runs. Only the drill changes it; the window
// and the results line read it.
struct Etat {
    std::int32_t cle = 0;       // 0..7, clef kind
    std::int32_t curseur = 0;   // 0..9, slot of the next answer
    std::int32_t questions = 0; // exercises started since the last reset
    std::int32_t justes = 0;
    std::int32_t fausses = 0;
    std::int32_t niveau = 0; // 1, 2, 3, 5 or 7
    bool encours = false;
    std::array<std::int32_t, 9> solution{}; // [0] reference step, [1..8] the notes
    std::array<std::int32_t, 9> reponses{}; // [1..8] answers; [0] unused
    double moyenne = 0;                     // 0..20, or 21; always holds a 40-bit significand
};

} // namespace drill
