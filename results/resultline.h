// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "etat.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace results {

// The first line of a results file, and the text between the date and time and the clef phrase
// of every logged line (UTF-8).
constexpr char headerText[] = "Résultat des tests";
constexpr char openingText[] = " Lecture de clés ";

// The line that logs the tally of `etat`: date and time, clef phrase, `texteNiveau` as
// displayed (trailing blanks kept), the three counts and the average or its absence.
QString resultLine(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                   const QDateTime& now);

} // namespace results
