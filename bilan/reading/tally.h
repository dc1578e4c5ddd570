// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>

namespace bilan {

constexpr double sansNote = std::numeric_limits<double>::quiet_NaN();

// One results line: a tally logged by the drill.
struct Tally {
    int jour = 0;     // QDate's Julian day
    int secondes = 0; // seconds since midnight, local time
    int questions = 0;
    int justes = 0;
    int fausses = 0;
    int ligne = 0;            // line number in its file, from 1
    double note = sansNote;   // NaN for "Pas de notation"
    std::uint32_t source = 0; // as many files as a class folder may hold
    std::uint8_t cle = 0;     // 0 to 7
    std::uint8_t niveau = 1;  // 1, 2, 3, 5 or 7

    bool graded() const { return !std::isnan(note); }
    QDate date() const { return QDate::fromJulianDay(jour); }
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(secondes * 1000); }
    QDateTime moment() const { return QDateTime(date(), time()); }
    // The date and time as the line gives them, outside any time zone: never in a gap
    // (02:30 on the night clocks go forward), so always written out.
    QDateTime wallClock() const { return QDateTime(date(), time(), Qt::UTC); }
};

// Millions of them are held at once: the file's number is widened at no cost.
static_assert(sizeof(Tally) == 40);

// A line the reader could not split into a tally.
struct UnreadLine {
    int ligne = 0;
    QString texte; // decoded from Windows-1252, cut to a screenful
};

} // namespace bilan
