// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtally.h"
#include "practicecalendar.h"

#include <QTest>

namespace {

// The calendar as rows of days, Monday first: '.' outside the period, then its shade 0 to 4.
QStringList picture(const bilan::PracticeCalendar& calendar) {
    QStringList rows(7);
    for (std::size_t i = 0; i < calendar.notes.size(); ++i) {
        const QDate day = calendar.day(i);
        const bool inside = day >= calendar.from && day <= calendar.to;
        rows[static_cast<qsizetype>(i % 7)] +=
            inside ? QString::number(bilan::calendarShade(calendar.notes[i])) : QStringLiteral(".");
    }
    return rows;
}

} // namespace

class TestBilanCalendar : public QObject {
    Q_OBJECT
  private slots:
    void shade_data();
    void shade();
    void days();
    void invalidPeriod();
};

void TestBilanCalendar::shade_data() {
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one note") << 1 << 1;
    QTest::newRow("one exercise") << 8 << 1;
    QTest::newRow("a note more") << 9 << 2;
    QTest::newRow("three exercises") << 24 << 2;
    QTest::newRow("four") << 25 << 3;
    QTest::newRow("six") << 48 << 3;
    QTest::newRow("seven") << 49 << 4;
}

// Guards against a day's shade off by one at an exercise's worth of notes.
void TestBilanCalendar::shade() {
    QFETCH(int, notes);
    QFETCH(int, expected);
    QCOMPARE(bilan::calendarShade(notes), expected);
}

// Guards against a calendar whose weeks do not start on Monday, days of the period missing or
// out of it shown, two sessions of a day not added up, or a session outside the period shown.
void TestBilanCalendar::days() {
    // Wednesday 4 to Tuesday 17 November 2026: three weeks from Monday the 2nd.
    const std::vector<bilan::Tally> tallies{
        classTally(0, QDate(2026, 11, 3), 9, 0, 1, 1, 8, 0),   // the day before: left out
        classTally(0, QDate(2026, 11, 4), 9, 0, 1, 1, 6, 2),   // 8 notes
        classTally(0, QDate(2026, 11, 4), 17, 0, 1, 1, 0, 1),  // and 1 more the same day
        classTally(0, QDate(2026, 11, 8), 9, 0, 1, 3, 20, 4),  // Sunday, 24 notes
        classTally(0, QDate(2026, 11, 9), 9, 0, 1, 1, 0, 0),   // Monday, no note named
        classTally(0, QDate(2026, 11, 17), 9, 0, 1, 8, 60, 4), // the last day, 64 notes
    };
    const bilan::PracticeCalendar calendar =
        bilan::practiceCalendar(tallies, QDate(2026, 11, 4), QDate(2026, 11, 17));
    QCOMPARE(calendar.monday, QDate(2026, 11, 2));
    QCOMPARE(calendar.weeks(), 3);
    // A column per week, 2, 9 and 16 November; a row per day, Monday first.
    QCOMPARE(picture(calendar), (QStringList{".00", ".04", "20.", "00.", "00.", "00.", "20."}));
}

// Guards against a crash or a calendar of days that do not exist for a period without an end.
void TestBilanCalendar::invalidPeriod() {
    QCOMPARE(bilan::practiceCalendar({}, QDate(2026, 11, 4), QDate()).weeks(), 0);
    QCOMPARE(bilan::practiceCalendar({}, QDate(2026, 11, 4), QDate(2026, 11, 1)).weeks(), 0);
}

QTEST_GUILESS_MAIN(TestBilanCalendar)
#include "test_bilan_calendar.moc"
