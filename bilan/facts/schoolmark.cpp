// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "schoolmark.h"

#include "reporttext.h"
#include "summary.h"

#include <cmath>

namespace bilan {

// The defaults 50 < 70 < 85 pass. Two equal thresholds fail, and so do a `fragile` of 0 and a
// `tresBonne` above 100.
bool Seuils::valid() const {
    return 1 <= fragile && fragile < satisfaisante && satisfaisante < tresBonne && tresBonne <= 100;
}

QString maitriseName(Maitrise maitrise) {
    switch (maitrise) {
    case Maitrise::Insuffisante:
        return QStringLiteral("Maîtrise insuffisante");
    case Maitrise::Fragile:
        return QStringLiteral("Maîtrise fragile");
    case Maitrise::Satisfaisante:
        return QStringLiteral("Maîtrise satisfaisante");
    case Maitrise::TresBonne:
        return QStringLiteral("Très bonne maîtrise");
    }
    return {};
}

// The test is on the rounded figure. With the defaults, 84.6 % rounds to 85 and gives TresBonne,
// while 84.4 % rounds to 84 and gives Satisfaisante.
std::optional<Maitrise> maitriseOf(std::optional<double> percent, const Seuils& seuils) {
    if (!percent) {
        return std::nullopt;
    }
    const double shown = std::round(*percent);
    if (shown >= seuils.tresBonne) {
        return Maitrise::TresBonne;
    }
    if (shown >= seuils.satisfaisante) {
        return Maitrise::Satisfaisante;
    }
    return shown >= seuils.fragile ? Maitrise::Fragile : Maitrise::Insuffisante;
}

// For example, 37 right and 13 wrong give 20 × 37 / 50 = 14.8.
std::optional<double> markOutOf20(std::int64_t justes, std::int64_t fausses) {
    // The drill's average, `moyenne`, is the same quotient over the notes of its tally.
    if (justes + fausses == 0) {
        return std::nullopt;
    }
    return 20.0 * static_cast<double>(justes) / static_cast<double>(justes + fausses);
}

// The percent and the mark are both empty when no note was named, so the level is empty too.
SchoolMark schoolMark(std::int64_t justes, std::int64_t fausses, const Seuils& seuils) {
    SchoolMark mark{justes, fausses, percentRight(justes, fausses), markOutOf20(justes, fausses),
                    std::nullopt};
    mark.maitrise = maitriseOf(mark.percent, seuils);
    return mark;
}

// Nothing is written unless the percent, the mark and the level are all present.
QString markSentence(const SchoolMark& mark) {
    if (!mark.percent || !mark.mark || !mark.maitrise) {
        return {};
    }
    return QStringLiteral("Sur la période\u00a0: %1 de notes justes, soit %2 sur 20\u202f; niveau "
                          "du livret scolaire\u00a0: %3.")
        .arg(percentText(*mark.percent), decimalNumberText(*mark.mark, 1),
             maitriseName(*mark.maitrise).toLower());
}

} // namespace bilan
