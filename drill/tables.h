// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace drill {

// Content of an empty answer slot: no note index, so it never matches a note.
constexpr int VIDE = 10;

// Value of `moyenne` while nothing has been graded since the last reset.
constexpr double SANS_MOYENNE = 21.0;

constexpr std::array<std::string_view, 7> nomsnotes{"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};

enum class Staff { Single, Grand };

// Everything that depends on the clef kind, one row per value of `cle`.
struct Cle {
    int cle;
    std::string_view caption;  // its settings menu entry's caption
    std::string_view menuItem; // its settings menu entry's name
    std::string_view phrase;   // names the clef in a results line; ends with a blank
    int overlay;               // N of the ImageN shown over Image1, 2 to 8; 0: none
    Staff staff;
};

constexpr std::array<Cle, 8> cles{{
    {0, "Clé de SOL", "Clsdesoletfa1", "en clé de SOL ", 0, Staff::Single},
    {1, "Clé d'UT3", "cldUT31", "en clé d'UT3 ", 4, Staff::Single},
    {2, "Clé de FA", "CldUt41", "en clé de FA4 ", 2, Staff::Single},
    {3, "Clé d'UT2", "CldUT21", "en clé d'UT2 ", 5, Staff::Single},
    {4, "Clé de FA3", "CldeFA31", "en clé de FA3 ", 7, Staff::Single},
    {5, "Clé d'UT1", "CldUT11", "en clé d'UT1 ", 6, Staff::Single},
    {6, "Clé d'UT4", "CldUT42", "en clé d'UT4 ", 3, Staff::Single},
    {7, "Système SOL et FA", "SystmeSOLetFA1", "en système SOL et FA ", 8, Staff::Grand},
}};

// The row of clef kind `cle`, 0 to 7.
constexpr const Cle& cleRow(int cle) {
    return cles.at(static_cast<std::size_t>(cle));
}

struct Niveau {
    int niveau;
    std::string_view caption;  // its settings menu entry's caption
    std::string_view menuItem; // its settings menu entry's name
    std::string_view text;     // Label12 text, trailing blanks included
};

constexpr std::array<Niveau, 5> niveaux{{
    {1, "Très facile", "Trsfacile1", "Très facile"},
    {2, "Facile", "Facile1", "Facile"},
    {3, "Moyen", "Moyen1", "Difficulté moyenne "},
    {5, "Difficile", "Difficile1", "Difficile "},
    {7, "Très difficile", "Trsdifficile1", "Très difficile"},
}};

// Index of level value `niveau` in `niveaux`; niveaux.size() for any other value.
std::size_t levelIndex(int niveau);

// Level text shown in Label12 for a level value (1, 2, 3, 5 or 7); empty for any other value.
std::string_view levelText(int niveau);

// How the notes of an exercise are drawn on one staff kind at one level.
struct Family {
    int reference;   // solution[0]: the step the first note is measured from
    int drawSize;    // draws are uniform in [0, drawSize)
    int offset;      // candidate step = draw + offset
    int largestJump; // largest distance between two consecutive notes, in steps
};

Family family(int cle, int niveau);

// Note index 0..6 of staff step `degre` under clef kind `cle`.
int numnote(int degre, int cle);

// Answer value of a mouse press at pixel (x, y) of the control that received it.
constexpr int answerCell(int x, int y) {
    return x / 103 + (y / 81) * 6 + 1;
}

} // namespace drill
