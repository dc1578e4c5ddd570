#include "tables.h"

namespace drill {

std::string_view texteNiveau(int niveau) {
    for (const Niveau& n : niveaux) {
        if (n.valeur == niveau) {
            return n.texte;
        }
    }
    return {};
}

Famille famille(int cle, int niveau) {
    if (cle == GRAND_PORTEE) {
        return {0, 4 * niveau + 4, -2 - 2 * niveau, 4 * niveau};
    }
    return {6, 2 * niveau + 8, 3 - niveau, 2 * niveau};
}

int numnote(int degre, int cle) {
    // Non-negative remainder, so any step names a note, not only those the drill produces.
    return ((degre + cle) % 7 + 7) % 7;
}

} // namespace drill
