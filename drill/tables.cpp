// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables.h"

namespace drill {

std::size_t levelIndex(int niveau) {
    std::size_t index = 0;
    while (index < niveaux.size() && niveaux[index].niveau != niveau) {
        ++index;
    }
    return index;
}

std::string_view levelText(int niveau) {
    const std::size_t index = levelIndex(niveau);
    return index < niveaux.size() ? niveaux[index].text : std::string_view();
}

Family family(int cle, int niveau) {
    if (cleRow(cle).staff == Staff::Grand) {
        return {0, 4 * niveau + 4, -2 - 2 * niveau, 4 * niveau};
    }
    return {6, 2 * niveau + 8, 3 - niveau, 2 * niveau};
}

int numnote(int degre, int cle) {
    // Non-negative remainder, so any step names a note, not only those the drill produces.
    return ((degre + cle) % 7 + 7) % 7;
}

} // namespace drill
