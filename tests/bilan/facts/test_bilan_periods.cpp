// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "periods.h"

#include <QTest>

using bilan::DateRange;
using bilan::Division;
using bilan::PeriodPreset;
using bilan::SchoolCalendar;

namespace {

// The terms of a school whose 2025-2026 terms end at its holidays.
SchoolCalendar ownTerms() {
    return {Division::Trimestres,
            {{2025,
              {{QDate(2025, 9, 1), QDate(2025, 11, 28)},
               {QDate(2025, 12, 1), QDate(2026, 3, 6)},
               {QDate(2026, 3, 9), QDate(2026, 7, 3)}}}}};
}

// Semesters cut at the end of a leap February, the first starting in August.
SchoolCalendar ownSemesters() {
    return {Division::Semestres,
            {{2027,
              {{QDate(2027, 8, 30), QDate(2028, 2, 29)}, {QDate(2028, 3, 1), QDate(2028, 7, 7)}}}}};
}

} // namespace

class TestBilanPeriods : public QObject {
    Q_OBJECT
  private slots:
    void range_data();
    void range();
    void schoolYearChosen_data();
    void schoolYearChosen();
    void yearsCovered();
    void termsProblem_data();
    void termsProblem();
    void keys();
};

void TestBilanPeriods::range_data() {
    QTest::addColumn<int>("schoolYear");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<SchoolCalendar>("calendar");
    QTest::addColumn<PeriodPreset>("preset");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    const QDate december(2026, 12, 17);
    const SchoolCalendar none;
    // A past school year seen in December 2026: its own days, not this year's.
    QTest::newRow("2025-26 T1 from December 2026")
        << 2025 << december << none << PeriodPreset::Trimestre1 << QDate(2025, 9, 1)
        << QDate(2025, 12, 31);
    QTest::newRow("2025-26 T2 from December 2026")
        << 2025 << december << none << PeriodPreset::Trimestre2 << QDate(2026, 1, 1)
        << QDate(2026, 3, 31);
    QTest::newRow("2025-26 T3 from December 2026")
        << 2025 << december << none << PeriodPreset::Trimestre3 << QDate(2026, 4, 1)
        << QDate(2026, 7, 31);
    QTest::newRow("2025-26 year from December 2026")
        << 2025 << december << none << PeriodPreset::AnneeScolaire << QDate(2025, 9, 1)
        << QDate(2026, 8, 31);
    QTest::newRow("2026-27 T1, this one") << 2026 << december << none << PeriodPreset::Trimestre1
                                          << QDate(2026, 9, 1) << QDate(2026, 12, 31);
    QTest::newRow("calendar S1 ends in January")
        << 2025 << december << none << PeriodPreset::Semestre1 << QDate(2025, 9, 1)
        << QDate(2026, 1, 31);
    QTest::newRow("calendar S2 holds a leap February 29")
        << 2027 << december << none << PeriodPreset::Semestre2 << QDate(2028, 2, 1)
        << QDate(2028, 7, 31);
    // Months and days are today's, whatever the school year.
    QTest::newRow("this month, leap February")
        << 2025 << QDate(2028, 2, 10) << none << PeriodPreset::CeMois << QDate(2028, 2, 1)
        << QDate(2028, 2, 29);
    QTest::newRow("30 days across New Year")
        << 2025 << QDate(2027, 1, 10) << none << PeriodPreset::TrenteJours << QDate(2026, 12, 12)
        << QDate(2027, 1, 10);
    // The teacher's terms replace the calendar's in their year, and only there.
    QTest::newRow("own T1") << 2025 << december << ownTerms() << PeriodPreset::Trimestre1
                            << QDate(2025, 9, 1) << QDate(2025, 11, 28);
    QTest::newRow("own T2 across New Year")
        << 2025 << december << ownTerms() << PeriodPreset::Trimestre2 << QDate(2025, 12, 1)
        << QDate(2026, 3, 6);
    QTest::newRow("own terms, another year")
        << 2026 << december << ownTerms() << PeriodPreset::Trimestre2 << QDate(2027, 1, 1)
        << QDate(2027, 3, 31);
    QTest::newRow("own semesters, S1 to a leap February 29")
        << 2027 << december << ownSemesters() << PeriodPreset::Semestre1 << QDate(2027, 8, 30)
        << QDate(2028, 2, 29);
    QTest::newRow("own semesters, S2")
        << 2027 << december << ownSemesters() << PeriodPreset::Semestre2 << QDate(2028, 3, 1)
        << QDate(2028, 7, 7);
    QTest::newRow("a year starting in August with its first semester")
        << 2027 << december << ownSemesters() << PeriodPreset::AnneeScolaire << QDate(2027, 8, 30)
        << QDate(2028, 8, 31);
    // A school of semesters asked for a term: the calendar's term, not a semester's days.
    QTest::newRow("a term where the school has semesters")
        << 2027 << december << ownSemesters() << PeriodPreset::Trimestre1 << QDate(2027, 9, 1)
        << QDate(2027, 12, 31);
    // Days that cannot be a school's terms, as a hand-edited class file may hold.
    QTest::newRow("own terms upside down, the calendar's instead")
        << 2025 << december
        << SchoolCalendar{Division::Trimestres,
                          {{2025,
                            {{QDate(2025, 9, 1), QDate(2025, 11, 28)},
                             {QDate(2026, 3, 6), QDate(2025, 12, 1)},
                             {QDate(2026, 3, 9), QDate(2026, 7, 3)}}}}}
        << PeriodPreset::Trimestre2 << QDate(2026, 1, 1) << QDate(2026, 3, 31);
}

// Guards against a preset off by a month or a year around the school year's turn, a school
// year other than today's that shows today's days, and the teacher's own terms ignored or
// leaking into another year.
void TestBilanPeriods::range() {
    QFETCH(int, schoolYear);
    QFETCH(QDate, today);
    QFETCH(SchoolCalendar, calendar);
    QFETCH(PeriodPreset, preset);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const DateRange range = bilan::periodRange(preset, schoolYear, today, calendar);
    QCOMPARE(range.from, from);
    QCOMPARE(range.to, to);
}

void TestBilanPeriods::schoolYearChosen_data() {
    QTest::addColumn<QDate>("savedFrom");
    QTest::addColumn<QList<int>>("years");
    QTest::addColumn<int>("expected");

    const QList<int> both{2024, 2025};
    QTest::newRow("nothing saved: the latest with data") << QDate() << both << 2025;
    QTest::newRow("saved in a year with data") << QDate(2024, 9, 1) << both << 2024;
    QTest::newRow("saved in August: the year before") << QDate(2025, 8, 31) << both << 2024;
    // A class of 2025-26 saved by an older program in December 2026, with this year's days.
    QTest::newRow("saved in a year without data") << QDate(2026, 9, 1) << both << 2025;
    QTest::newRow("no data: today's") << QDate(2024, 9, 1) << QList<int>{} << 2026;
}

// Guards against a class of a past school year that opens on today's year and shows nothing.
void TestBilanPeriods::schoolYearChosen() {
    QFETCH(QDate, savedFrom);
    QFETCH(QList<int>, years);
    QFETCH(int, expected);
    const bilan::SeenPeriod seen = bilan::seenPeriod(
        PeriodPreset::Trimestre2, savedFrom, {years.begin(), years.end()}, QDate(2026, 12, 17), {});
    QCOMPARE(seen.schoolYear, expected);
    QCOMPARE(seen.days.from, QDate(expected + 1, 1, 1));
}

// Guards against a school year missing from the choice when the data spans several, or an
// empty choice without data.
void TestBilanPeriods::yearsCovered() {
    const QDate today(2026, 12, 17);
    QCOMPARE(bilan::schoolYearsBetween(QDate(2024, 10, 2), QDate(2026, 6, 30), today),
             (std::vector<int>{2024, 2025}));
    QCOMPARE(bilan::schoolYearsBetween(QDate(2025, 8, 31), QDate(2025, 9, 1), today),
             (std::vector<int>{2024, 2025}));
    QCOMPARE(bilan::schoolYearsBetween({}, {}, today), std::vector<int>{2026});
    QCOMPARE(bilan::schoolYearText(2025), QStringLiteral("2025-2026"));
    QCOMPARE(bilan::schoolYearOfText(QStringLiteral("2025-2026")), 2025);
    QCOMPARE(bilan::schoolYearOfText(QStringLiteral("2025-2027")), 0);
    QCOMPARE(bilan::schoolYearOfText(QStringLiteral("2025")), 0);
}

void TestBilanPeriods::termsProblem_data() {
    QTest::addColumn<Division>("division");
    QTest::addColumn<QList<DateRange>>("terms");
    QTest::addColumn<QString>("problem");

    const DateRange t1{QDate(2025, 9, 1), QDate(2025, 11, 28)};
    const DateRange t2{QDate(2025, 12, 1), QDate(2026, 3, 6)};
    const DateRange t3{QDate(2026, 3, 9), QDate(2026, 7, 3)};
    QTest::newRow("three terms") << Division::Trimestres << QList<DateRange>{t1, t2, t3} << "";
    QTest::newRow("two terms for three")
        << Division::Trimestres << QList<DateRange>{t1, t2} << "Il faut les dates de 3 périodes.";
    QTest::newRow("upside down") << Division::Trimestres
                                 << QList<DateRange>{t1, {t2.to, t2.from}, t3}
                                 << "La 2e période finit avant de commencer.";
    QTest::newRow("overlapping") << Division::Trimestres
                                 << QList<DateRange>{t1, {QDate(2025, 11, 28), t2.to}, t3}
                                 << "La 2e période commence avant la fin de la précédente.";
    QTest::newRow("beyond the year")
        << Division::Semestres << QList<DateRange>{t1, {t3.from, QDate(2026, 9, 1)}}
        << "La 2e période sort de l'année scolaire 2025-2026 (du 1er août 2025 au 31 août 2026).";
    QTest::newRow("a missing date") << Division::Semestres << QList<DateRange>{t1, {t3.from, {}}}
                                    << "La 2e période n'a pas ses deux dates.";
}

// Guards against terms that cannot be a school's (upside down, overlapping, in another year)
// accepted, which would leave days counted in two terms or in none without a word.
void TestBilanPeriods::termsProblem() {
    QFETCH(Division, division);
    QFETCH(QList<DateRange>, terms);
    QFETCH(QString, problem);
    QCOMPARE(bilan::termsProblem(division, 2025, {terms.begin(), terms.end()}), problem);
}

// Guards against a class file or a command line whose period reads as another one.
void TestBilanPeriods::keys() {
    for (const bilan::PeriodRow& row : bilan::periodRows) {
        QCOMPARE(bilan::presetOfKey(row.key), std::optional(row.preset));
        QCOMPARE(bilan::periodRow(row.preset).label, row.label);
    }
    QCOMPARE(bilan::presetOfKey("trimestre4"), std::nullopt);
}

QTEST_GUILESS_MAIN(TestBilanPeriods)
#include "test_bilan_periods.moc"
