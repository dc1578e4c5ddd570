// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace bilan {

// Both days included.
struct DateRange {
    QDate from;
    QDate to;
    bool operator==(const DateRange&) const = default;
};

// How a school cuts its year: three terms or two semesters.
enum class Division { Trimestres, Semestres };

// The school's own terms as the teacher set them: one division for the class, and the days of
// each term for the school years whose dates the teacher gave (by the calendar year a school
// year begins in); the others follow the calendar's blocks.
struct SchoolCalendar {
    Division division = Division::Trimestres;
    std::map<int, std::vector<DateRange>> terms;
    bool operator==(const SchoolCalendar&) const = default;
};

// The school year (the calendar year it begins in, on September 1) that holds `day`.
int schoolYearOf(QDate day);
// The calendar's days of school year `schoolYear`: September 1 to August 31.
DateRange calendarYear(int schoolYear);

// Every school year from that of `first` to that of `last`; today's alone when both are null.
std::vector<int> schoolYearsBetween(QDate first, QDate last, QDate today);

// "2025-2026".
QString schoolYearText(int schoolYear);
// The school year of a text such as "2025-2026"; 0 when it is none.
int schoolYearOfText(const QString& text);

int termCount(Division division);

// The calendar's own terms: September to December, January to March, April to July; or
// September to January, February to July.
std::vector<DateRange> calendarTerms(Division division, int schoolYear);

// The terms of `schoolYear` as `calendar` dates them.
std::vector<DateRange> termsOf(const SchoolCalendar& calendar, int schoolYear);

// Why `terms` cannot be the terms of `schoolYear` cut by `division`, as a French sentence;
// empty when they can: one range per term, none upside down, each after the one before,
// all between August 1 of the year it begins and August 31 of the next.
QString termsProblem(Division division, int schoolYear, const std::vector<DateRange>& terms);

} // namespace bilan
