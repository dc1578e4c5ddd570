// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "periods.h"

#include <QTest>

using bilan::PeriodPreset;

class TestBilanPeriods : public QObject {
    Q_OBJECT
  private slots:
    void range_data();
    void range();
    void keys();
};

void TestBilanPeriods::range_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<PeriodPreset>("preset");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    const QDate december(2026, 12, 17);
    const QDate february(2027, 2, 3);
    QTest::newRow("T1 in December")
        << december << PeriodPreset::Trimestre1 << QDate(2026, 9, 1) << QDate(2026, 12, 31);
    QTest::newRow("T2 ahead in December")
        << december << PeriodPreset::Trimestre2 << QDate(2027, 1, 1) << QDate(2027, 3, 31);
    QTest::newRow("T3 ahead in December")
        << december << PeriodPreset::Trimestre3 << QDate(2027, 4, 1) << QDate(2027, 7, 31);
    QTest::newRow("year in December")
        << december << PeriodPreset::AnneeScolaire << QDate(2026, 9, 1) << QDate(2027, 8, 31);
    // After New Year the school year began the year before.
    QTest::newRow("T1 behind in February")
        << february << PeriodPreset::Trimestre1 << QDate(2026, 9, 1) << QDate(2026, 12, 31);
    QTest::newRow("T2 in February")
        << february << PeriodPreset::Trimestre2 << QDate(2027, 1, 1) << QDate(2027, 3, 31);
    QTest::newRow("year in February")
        << february << PeriodPreset::AnneeScolaire << QDate(2026, 9, 1) << QDate(2027, 8, 31);
    // The school year's edges: August 31 still ends the old year, September 1 starts a new one.
    QTest::newRow("year on August 31") << QDate(2027, 8, 31) << PeriodPreset::AnneeScolaire
                                       << QDate(2026, 9, 1) << QDate(2027, 8, 31);
    QTest::newRow("T3 on August 31") << QDate(2027, 8, 31) << PeriodPreset::Trimestre3
                                     << QDate(2027, 4, 1) << QDate(2027, 7, 31);
    QTest::newRow("year on September 1") << QDate(2027, 9, 1) << PeriodPreset::AnneeScolaire
                                         << QDate(2027, 9, 1) << QDate(2028, 8, 31);
    QTest::newRow("T1 on September 1") << QDate(2027, 9, 1) << PeriodPreset::Trimestre1
                                       << QDate(2027, 9, 1) << QDate(2027, 12, 31);
    QTest::newRow("this month, leap February")
        << QDate(2028, 2, 10) << PeriodPreset::CeMois << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    QTest::newRow("this month, December")
        << december << PeriodPreset::CeMois << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    QTest::newRow("30 days across New Year") << QDate(2027, 1, 10) << PeriodPreset::TrenteJours
                                             << QDate(2026, 12, 12) << QDate(2027, 1, 10);
}

// Guards against a preset off by a month or a year around the school year's turn (September,
// New Year, August 31) or a last day of the month taken as the 30th.
void TestBilanPeriods::range() {
    QFETCH(QDate, today);
    QFETCH(PeriodPreset, preset);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const bilan::DateRange range = bilan::periodRange(preset, today);
    QCOMPARE(range.from, from);
    QCOMPARE(range.to, to);
}

// Guards against a class file whose saved period reopens as another one.
void TestBilanPeriods::keys() {
    for (const bilan::PeriodRow& row : bilan::periodRows) {
        QCOMPARE(bilan::presetOfKey(row.key), std::optional(row.preset));
        QCOMPARE(bilan::periodRow(row.preset).label, row.label);
    }
    QCOMPARE(bilan::presetOfKey("trimestre4"), std::nullopt);
}

QTEST_GUILESS_MAIN(TestBilanPeriods)
#include "test_bilan_periods.moc"
