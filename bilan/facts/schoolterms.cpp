// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "schoolterms.h"

#include "reporttext.h"

namespace bilan {

namespace {

// A school year is named by the calendar year of its September.
constexpr int schoolYearFirstMonth = 9;
// Some schools start in the last days of August.
constexpr int earliestTermMonth = 8;

// `count` whole months from the first day `first`.
DateRange wholeMonths(QDate first, int count) {
    // The last day is the day before the month that follows the block. For example, from September
    // 1 with 4 months, January 1 minus one day gives December 31.
    return {first, first.addMonths(count).addDays(-1)};
}

} // namespace

// For example, August 15, 2026 belongs to school year 2025, and September 1, 2026 to 2026.
int schoolYearOf(QDate day) {
    return day.month() >= schoolYearFirstMonth ? day.year() : day.year() - 1;
}

DateRange calendarYear(int schoolYear) {
    return wholeMonths(QDate(schoolYear, schoolYearFirstMonth, 1), 12);
}

// The years come out ascending. If `last` falls in an earlier school year than `first`, the list
// is empty.
std::vector<int> schoolYearsBetween(QDate first, QDate last, QDate today) {
    if (first.isNull() || last.isNull()) {
        return {schoolYearOf(today)};
    }
    std::vector<int> years;
    for (int year = schoolYearOf(first); year <= schoolYearOf(last); ++year) {
        years.push_back(year);
    }
    return years;
}

QString schoolYearText(int schoolYear) {
    return QStringLiteral("%1-%2").arg(schoolYear).arg(schoolYear + 1);
}

// For example, "2025-2026" gives 2025. "2025-2027", "2025" and "-2026" give 0: the first fails
// `second == first + 1`, the second has one part, and the third has an empty first part.
int schoolYearOfText(const QString& text) {
    const QStringList years = text.split(u'-');
    bool firstRead = false;
    bool secondRead = false;
    const int first = years.value(0).toInt(&firstRead);
    const int second = years.value(1).toInt(&secondRead);
    return years.size() == 2 && firstRead && secondRead && second == first + 1 && first > 0 ? first
                                                                                            : 0;
}

int termCount(Division division) {
    return division == Division::Trimestres ? 3 : 2;
}

// Semesters cover 5 months from September and 6 from February. Trimesters cover 4, 3 and 4 months.
// August falls in no term, in either division.
std::vector<DateRange> calendarTerms(Division division, int schoolYear) {
    const QDate start(schoolYear, schoolYearFirstMonth, 1);
    if (division == Division::Semestres) {
        return {wholeMonths(start, 5), wholeMonths(QDate(schoolYear + 1, 2, 1), 6)};
    }
    return {wholeMonths(start, 4), wholeMonths(QDate(schoolYear + 1, 1, 1), 3),
            wholeMonths(QDate(schoolYear + 1, 4, 1), 4)};
}

// The teacher's dates are used only if they pass `termsProblem`. Dates that fail it fall back on
// the calendar's blocks without notice.
std::vector<DateRange> termsOf(const SchoolCalendar& calendar, int schoolYear) {
    const auto set = calendar.terms.find(schoolYear);
    if (set != calendar.terms.end() &&
        termsProblem(calendar.division, schoolYear, set->second).isEmpty()) {
        return set->second;
    }
    return calendarTerms(calendar.division, schoolYear);
}

// Checks the term count first, then each term in order, and returns the first problem found.
QString termsProblem(Division division, int schoolYear, const std::vector<DateRange>& terms) {
    if (static_cast<int>(terms.size()) != termCount(division)) {
        return QString::fromUtf8("Il faut les dates de %1 périodes.").arg(termCount(division));
    }
    const QDate earliest(schoolYear, earliestTermMonth, 1);
    // Together with `earliest`, this allows terms from August 1 of the school year to August 31 of
    // the next year, a span of thirteen months.
    const QDate latest(schoolYear + 1, earliestTermMonth, 31);
    QDate before;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const DateRange& term = terms[i];
        // French writes "1re" for the first and "2e", "3e" after it.
        const QString name = i == 0 ? QString::fromUtf8("La 1re période")
                                    : QString::fromUtf8("La %1e période").arg(i + 1);
        if (!term.from.isValid() || !term.to.isValid()) {
            return QString::fromUtf8("%1 n'a pas ses deux dates.").arg(name);
        }
        if (term.to < term.from) {
            return QString::fromUtf8("%1 finit avant de commencer.").arg(name);
        }
        if (term.from < earliest || term.to > latest) {
            return QString::fromUtf8("%1 sort de l'année scolaire %2 (%3).")
                .arg(name, schoolYearText(schoolYear), periodText(earliest, latest));
        }
        // Each term must start strictly after the previous one ends. Terms that share even one day
        // are refused. `before` is invalid for the first term, so the first term skips this check.
        if (before.isValid() && term.from <= before) {
            return QString::fromUtf8("%1 commence avant la fin de la précédente.").arg(name);
        }
        before = term.to;
    }
    return {};
}

} // namespace bilan
