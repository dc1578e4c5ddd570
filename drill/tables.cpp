#include "tables.h"

namespace drill {

std::string_view levelText(int niveau) {
    for (const Niveau& row : niveaux) {
        if (row.niveau == niveau) {
            return row.text;
        }
    }
    return {};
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
