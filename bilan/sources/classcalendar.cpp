// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classcalendar.h"

#include <QJsonArray>

namespace bilan {

namespace {

const QString divisionKey = QStringLiteral("decoupage");
const QString trimestresName = QStringLiteral("trimestres");
const QString semestresName = QStringLiteral("semestres");
const QString termDatesKey = QStringLiteral("dates");
const QString termFromKey = QStringLiteral("du");
const QString termToKey = QStringLiteral("au");

} // namespace

// Each school year becomes a key from schoolYearText, holding its terms in order as ISO dates; the
// division is written as one of two names.
QJsonObject calendarObject(const SchoolCalendar& calendar) {
    QJsonObject years;
    for (const auto& [year, terms] : calendar.terms) {
        QJsonArray list;
        for (const DateRange& term : terms) {
            list.append(QJsonObject{{termFromKey, term.from.toString(Qt::ISODate)},
                                    {termToKey, term.to.toString(Qt::ISODate)}});
        }
        years[schoolYearText(year)] = list;
    }
    return {
        {divisionKey, calendar.division == Division::Trimestres ? trimestresName : semestresName},
        {termDatesKey, years}};
}

SchoolCalendar readCalendar(const QJsonObject& object) {
    SchoolCalendar calendar;
    // Any value other than "semestres", a missing one included, leaves the division SchoolCalendar
    // starts with.
    if (object[divisionKey].toString() == semestresName) {
        calendar.division = Division::Semestres;
    }
    // The division is set above first, because each year's terms are checked against it below.
    const QJsonObject years = object[termDatesKey].toObject();
    for (auto it = years.begin(); it != years.end(); ++it) {
        const int year = schoolYearOfText(it.key());
        std::vector<DateRange> terms;
        for (const QJsonValue& term : it.value().toArray()) {
            // A missing or malformed date becomes a null QDate, left for termsProblem to judge.
            terms.push_back({QDate::fromString(term[termFromKey].toString(), Qt::ISODate),
                             QDate::fromString(term[termToKey].toString(), Qt::ISODate)});
        }
        // Only a year above 0 whose terms termsProblem finds no fault with is kept; any other year
        // is dropped whole, never kept in part.
        if (year > 0 && termsProblem(calendar.division, year, terms).isEmpty()) {
            calendar.terms[year] = terms;
        }
    }
    return calendar;
}

} // namespace bilan
