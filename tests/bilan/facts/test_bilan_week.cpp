// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtally.h"
#include "overview.h"
#include "overviewtable.h"

#include <QTest>

namespace {

// A session of pupil 0 at a moment of its day: "2026-12-14 00:00:00", with 16 notes in SOL
// at level Moyen unless given.
struct Session {
    QString moment;
    int cle = 0;
    int niveau = 3;
    int justes = 12;
};

std::vector<bilan::Tally> talliesOf(const QList<Session>& sessions) {
    std::vector<bilan::Tally> tallies;
    for (const Session& session : sessions) {
        const QDateTime moment =
            QDateTime::fromString(session.moment, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        bilan::Tally tally = classTally(0, moment.date(), 0, session.cle, session.niveau, 2,
                                        session.justes, 16 - session.justes);
        tally.secondes = moment.time().msecsSinceStartOfDay() / 1000;
        tallies.push_back(tally);
    }
    return tallies;
}

// The pupil's row over `period`, from the sessions the filter keeps, as the window makes it.
bilan::PupilRow rowOf(const QList<Session>& sessions, bilan::DateRange period, QDate today,
                      const bilan::Objectif& objectif = {}) {
    const std::vector<bilan::Tally> tallies = talliesOf(sessions);
    std::vector<int> chosen;
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const QDate day = tallies[i].date();
        if ((period.from.isNull() || day >= period.from) &&
            (period.to.isNull() || day <= period.to)) {
            chosen.push_back(static_cast<int>(i));
        }
    }
    return bilan::classOverview(tallies, chosen, {0}, 1, period, today, {{}, objectif}).front();
}

const QDate thursday(2026, 12, 17);

// Four weeks of November 2026, Monday the 2nd to Sunday the 29th: two sessions in the first
// week (one at Moyen 14/16, one at Très facile 10/16), one in FA at Difficile 15/16 in the
// second, three in the third (SOL Moyen 12/16 twice, FA Facile 8/16), none in the fourth.
const QList<Session> november{
    {"2026-11-02 09:00:00", 0, 3, 14}, {"2026-11-04 18:00:00", 0, 1, 10},
    {"2026-11-10 10:00:00", 2, 5, 15}, {"2026-11-16 00:00:00", 0, 3, 12},
    {"2026-11-18 12:00:00", 0, 3, 12}, {"2026-11-22 23:59:59", 2, 2, 8},
};
const bilan::DateRange novemberWeeks{QDate(2026, 11, 2), QDate(2026, 11, 29)};

} // namespace

Q_DECLARE_METATYPE(Session)
Q_DECLARE_METATYPE(bilan::DateRange)
Q_DECLARE_METATYPE(bilan::Objectif)

class TestBilanWeek : public QObject {
    Q_OBJECT
  private slots:
    void weekCounts_data();
    void weekCounts();
    void goals_data();
    void goals();
    void classViewCells();
};

void TestBilanWeek::weekCounts_data() {
    QTest::addColumn<QList<Session>>("sessions");
    QTest::addColumn<bilan::DateRange>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("thisWeek");
    QTest::addColumn<int>("lastWeek");
    const bilan::DateRange open;
    // Thursday 17 December 2026: this week began on Monday the 14th at midnight.
    QTest::newRow("Monday 00:00 starts this week")
        << QList<Session>{{"2026-12-14 00:00:00"}, {"2026-12-13 23:59:59"}} << open << thursday << 1
        << 1;
    QTest::newRow("Sunday 23:59:59 ends last week")
        << QList<Session>{{"2026-12-13 23:59:59"}, {"2026-12-07 00:00:00"}, {"2026-12-06 23:59:59"}}
        << open << thursday << 0 << 2;
    QTest::newRow("two tallies a day are one session") << QList<Session>{{"2026-12-15 09:00:00"},
                                                                         {"2026-12-15 17:30:00"},
                                                                         {"2026-12-17 08:00:00"},
                                                                         {"2026-12-08 10:00:00"}}
                                                       << open << thursday << 2 << 1;
    // Monday 30 November to Sunday 6 December, seen on Saturday the 5th.
    QTest::newRow("a week across two months")
        << QList<Session>{{"2026-11-30 00:00:00"}, {"2026-12-01 10:00:00"}, {"2026-12-05 23:00:00"},
                          {"2026-11-29 23:59:59"}, {"2026-11-23 00:00:00"}, {"2026-11-22 23:59:59"}}
        << open << QDate(2026, 12, 5) << 3 << 2;
    // June ended on a Tuesday: its last week is that of the 29th, the one before that of the
    // 22nd; the session in December is outside the period.
    QTest::newRow("period ended before today")
        << QList<Session>{{"2026-06-29 08:00:00"}, {"2026-06-30 23:59:59"}, {"2026-06-28 23:59:59"},
                          {"2026-06-22 00:00:00"}, {"2026-06-21 23:59:59"}, {"2026-12-15 10:00:00"}}
        << bilan::DateRange{QDate(2026, 6, 1), QDate(2026, 6, 30)} << thursday << 2 << 2;
    QTest::newRow("period ending after today")
        << QList<Session>{{"2026-12-16 10:00:00"}, {"2026-12-09 10:00:00"}}
        << bilan::DateRange{QDate(2026, 9, 1), QDate(2027, 6, 30)} << thursday << 1 << 1;
    QTest::newRow("no session") << QList<Session>{} << open << thursday << 0 << 0;
}

// Guards against weeks cut at the wrong hour or day (Sunday as a first day, UTC instead of the
// results' local times), a session counted once per tally, a month's end breaking a week, and
// « this week » taken as today's when the period is over.
void TestBilanWeek::weekCounts() {
    QFETCH(QList<Session>, sessions);
    QFETCH(bilan::DateRange, period);
    QFETCH(QDate, today);
    QFETCH(int, thisWeek);
    QFETCH(int, lastWeek);
    const bilan::PupilRow row = rowOf(sessions, period, today);
    QCOMPARE(row.week.thisWeek, thisWeek);
    QCOMPARE(row.week.lastWeek, lastWeek);
}

void TestBilanWeek::goals_data() {
    QTest::addColumn<QList<Session>>("sessions");
    QTest::addColumn<bilan::DateRange>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bilan::Objectif>("objectif");
    QTest::addColumn<QString>("expected"); // met / counted
    const auto row = [](const char* name, bilan::Objectif objectif, const char* expected) {
        QTest::newRow(name) << november << novemberWeeks << thursday << objectif
                            << QString::fromUtf8(expected);
    };
    row("no aim", {}, "0 / 0");
    row("one session a week", {1}, "3 / 4");
    row("two sessions", {2}, "2 / 4");
    row("three sessions", {3}, "1 / 4");
    row("two in SOL", {2, 0}, "2 / 4");
    // The first week's second session was at Très facile, easier than Moyen.
    row("two in SOL at Moyen or harder", {2, 0, 3}, "1 / 4");
    row("one at Difficile or harder, any clef", {1, -1, 5}, "1 / 4");
    row("one in FA at Difficile", {1, 2, 5}, "1 / 4");
    row("one at Très difficile", {1, -1, 7}, "0 / 4");
    // First week 24/32 = 75 %, third 32/48 = 66.7 %.
    row("two with 70 % right", {2, -1, -1, 70}, "1 / 4");
    row("two with 75 % right, at the week's %", {2, -1, -1, 75}, "1 / 4");
    row("two with 76 % right", {2, -1, -1, 76}, "0 / 4");
    row("two with 66 % right", {2, -1, -1, 66}, "2 / 4");
    // From Wednesday the 4th, the first week holds one session of the period.
    QTest::newRow("period starting mid-week")
        << november << bilan::DateRange{QDate(2026, 11, 4), QDate(2026, 11, 29)} << thursday
        << bilan::Objectif{2} << "1 / 4";
    // This week (from Monday the 14th) is not over: met, it counts; not met yet, it waits.
    const QList<Session> december{
        {"2026-12-08 10:00:00"}, {"2026-12-14 10:00:00"}, {"2026-12-15 10:00:00"}};
    const bilan::DateRange fromDecember{QDate(2026, 12, 7), {}};
    QTest::newRow("this week met already")
        << december << fromDecember << thursday << bilan::Objectif{2} << "1 / 2";
    QTest::newRow("this week not met yet")
        << december << fromDecember << thursday << bilan::Objectif{3} << "0 / 1";
    QTest::newRow("last week of a period over, missed")
        << december << bilan::DateRange{QDate(2026, 12, 7), QDate(2026, 12, 15)}
        << QDate(2026, 12, 22) << bilan::Objectif{3} << "0 / 2";
}

// Guards against weeks met counted wrong: a condition of the aim ignored (clef, level or % right),
// a level met by an easier one, a % compared otherwise than as shown, days outside the period
// counted, and the week still running counted as missed.
void TestBilanWeek::goals() {
    QFETCH(QList<Session>, sessions);
    QFETCH(bilan::DateRange, period);
    QFETCH(QDate, today);
    QFETCH(bilan::Objectif, objectif);
    QFETCH(QString, expected);
    const bilan::PupilRow row = rowOf(sessions, period, today, objectif);
    QCOMPARE(QStringLiteral("%1 / %2").arg(row.goal.met).arg(row.goal.counted), expected);
}

// Guards against the class view losing what the facts say: a pupil without a session this
// week not marked, or the aim's and the school report's cells empty.
void TestBilanWeek::classViewCells() {
    using bilan::OverviewTable;
    const bilan::ClassAims aims{{}, {2}};
    const bilan::DateRange period{QDate(2026, 12, 1), QDate(2026, 12, 20)};
    std::vector<bilan::PupilRow> rows{
        rowOf({{"2026-12-08 10:00:00"}, {"2026-12-09 10:00:00"}}, period, thursday, aims.objectif),
        rowOf({{"2026-12-16 10:00:00", 0, 3, 16}}, period, thursday, aims.objectif)};
    const OverviewTable table(std::move(rows), {QStringLiteral("Léa"), QStringLiteral("Hugo")},
                              thursday, aims);
    QVERIFY(table.marked(0, OverviewTable::CetteSemaine));
    QVERIFY(!table.marked(1, OverviewTable::CetteSemaine));
    QCOMPARE(table.text(0, OverviewTable::SemainePassee), QStringLiteral("2"));
    QCOMPARE(table.text(0, OverviewTable::SemainesAtteintes), QStringLiteral("1 / 2"));
    QCOMPARE(table.text(1, OverviewTable::SemainesAtteintes), QStringLiteral("0 / 2"));
    QCOMPARE(table.text(0, OverviewTable::MaitriseAtteinte),
             QStringLiteral("Maîtrise satisfaisante"));
    QCOMPARE(table.text(1, OverviewTable::NoteSur20), QStringLiteral("20,0"));
    QCOMPARE(table.shade(1, OverviewTable::MaitriseAtteinte), bilan::Shade::High);
    QCOMPARE(table.cells().titles.value(OverviewTable::MaitriseAtteinte),
             QStringLiteral("Maîtrise"));
}

QTEST_GUILESS_MAIN(TestBilanWeek)
#include "test_bilan_week.moc"
