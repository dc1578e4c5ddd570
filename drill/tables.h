#pragma once

#include <array>
#include <string_view>

namespace drill {

// Content of an empty answer slot: no note index, so it never matches a note.
constexpr int VIDE = 10;

// Value of `moyenne` while nothing has been graded since the last reset.
constexpr double SANS_MOYENNE = 21.0;

constexpr std::array<std::string_view, 7> nomsnotes{"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};

constexpr int GRAND_PORTEE = 7; // `cle` of the grand staff; 0 to 6 are single staves

struct Cle {
    int valeur;
    std::string_view legende; // menu caption
    std::string_view element; // menu item name
};

// Indexed by `cle`.
constexpr std::array<Cle, 8> cles{{
    {0, "Clé de SOL", "Clsdesoletfa1"},
    {1, "Clé d'UT3", "cldUT31"},
    {2, "Clé de FA", "CldUt41"},
    {3, "Clé d'UT2", "CldUT21"},
    {4, "Clé de FA3", "CldeFA31"},
    {5, "Clé d'UT1", "CldUT11"},
    {6, "Clé d'UT4", "CldUT42"},
    {7, "Système SOL et FA", "SystmeSOLetFA1"},
}};

struct Niveau {
    int valeur;
    std::string_view legende; // menu caption
    std::string_view element; // menu item name
    std::string_view texte;   // Label12 text, trailing blanks included
};

constexpr std::array<Niveau, 5> niveaux{{
    {1, "Très facile", "Trsfacile1", "Très facile"},
    {2, "Facile", "Facile1", "Facile"},
    {3, "Moyen", "Moyen1", "Difficulté moyenne "},
    {5, "Difficile", "Difficile1", "Difficile "},
    {7, "Très difficile", "Trsdifficile1", "Très difficile"},
}};

// Level text shown in Label12 for a level value (1, 2, 3, 5 or 7); empty for any other value.
std::string_view texteNiveau(int niveau);

// Generation constants of one staff family at one level.
struct Famille {
    int reference; // solution[0]: the step the first note is measured from
    int taille;    // N: draws are uniform in [0, N)
    int decalage;  // candidate step = draw + decalage
    int saut;      // B: largest jump between two consecutive notes
};

Famille famille(int cle, int niveau);

// Note index 0..6 of staff step `degre` under clef kind `cle`.
int numnote(int degre, int cle);

// Answer cell of a mouse press at pixel (x, y) of the control that received it.
constexpr int cellule(int x, int y) {
    return x / 103 + (y / 81) * 6 + 1;
}

} // namespace drill
