// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tally.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace bilan {

QString clefName(int cle);      // the drill's menu caption, "Clé de SOL"...
QString levelName(int niveau);  // the drill's menu caption, "Très facile"...
QString clefShortName(int cle); // the clef alone, as results lines name it: "SOL", "UT3"...
// "yyyy-MM-dd HH:mm:ss" in the file's own local time, without a time-zone look-up, and its
// two halves as bytes.
QString isoMoment(const Tally& tally);
std::array<char, 10> isoDateChars(int jour);
std::array<char, 8> isoTimeChars(int secondes);
// Without digit grouping; `decimals` < 0 for the shortest exact text.
QString decimalText(double value, const QLocale& locale, int decimals);

QString unreadText(int count); // "N lignes non reconnues", singular for one

// Names that tell the files apart: the file name, with as many of its folders as needed.
QStringList sourceLabels(const QStringList& paths);

} // namespace bilan
