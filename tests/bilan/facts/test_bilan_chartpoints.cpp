// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartpoints.h"
#include "classtally.h"

#include <QTest>

namespace {

// Three pupils; pupil 0's lines come from two files (sources 0 and 1).
const QDate day1(2026, 9, 3);
const QDate day2(2026, 9, 4);
const std::vector<bilan::Tally> classe{
    classTally(0, day1, 9, 0, 1, 3, 20, 4), // pupil 0, SOL Très facile: 20/24, mark 16.67
    classTally(0, day1, 9, 0, 2, 2, 10, 6), // pupil 0, SOL Facile: 10/16, mark 12.5
    classTally(1, day1, 9, 0, 1, 1, 4, 4),  // pupil 0, SOL Très facile, other file: 4/8, mark 10
    classTally(1, day2, 9, 2, 1, 1, 0, 0),  // pupil 0, FA4, nothing named
    classTally(2, day1, 9, 0, 3, 2, 8, 8),  // pupil 1, SOL Moyen: 8/16, mark 10
    classTally(2, day2, 9, 2, 1, 1, 6, 2),  // pupil 1, FA4 Très facile: 6/8, mark 15
    classTally(3, day1, 9, 1, 1, 1, 8, 0),  // pupil 2, UT3: 8/8, mark 20
};
const std::vector<int> pupilOfSource{0, 0, 1, 2};
const ClassSnapshot opened = snapshotOf(classe);

bilan::PupilDays daysOf(const std::vector<bilan::TallyRef>& refs) {
    bilan::PupilDays days;
    days.add(opened.snapshot, refs, pupilOfSource);
    return days;
}

QString described(const bilan::ChartPoint& p) {
    return QStringLiteral("clef %1 %2 pupil %3 of %4, levels %5-%6, ex %7, %8 %, mark %9")
        .arg(p.cle)
        .arg(QDate::fromJulianDay(p.jour).toString(Qt::ISODate))
        .arg(p.pupil)
        .arg(p.pupils)
        .arg(p.lowestLevel)
        .arg(p.highestLevel)
        .arg(p.exercises)
        .arg(p.percent, 0, 'f', 2)
        .arg(p.mark ? QString::number(*p.mark, 'f', 2) : QStringLiteral("-"));
}

QStringList described(const std::vector<bilan::ChartPoint>& points) {
    QStringList lines;
    for (const bilan::ChartPoint& p : points) {
        lines << described(p);
    }
    return lines;
}

} // namespace

class TestBilanChartPoints : public QObject {
    Q_OBJECT
  private slots:
    void points_data();
    void points();
    void spans_data();
    void spans();
    void clefSeries();
    void addedLater();
};

void TestBilanChartPoints::points_data() {
    QTest::addColumn<bool>("classMean");
    QTest::addColumn<QStringList>("expected");

    // Pupil 0's two Très facile tallies of one day, from two files, make one point:
    // 24/32 = 75 %, mark (16.67×24 + 10×8)/32 = 15. Her FA4 day named no note: no point.
    QTest::newRow("each pupil's days") << false
                                       << QStringList{
                                              "clef 0 2026-09-03 pupil 0 of 1, levels 0-0, ex 4, "
                                              "75.00 %, mark 15.00",
                                              "clef 0 2026-09-03 pupil 0 of 1, levels 1-1, ex 2, "
                                              "62.50 %, mark 12.50",
                                              "clef 0 2026-09-03 pupil 1 of 1, levels 2-2, ex 2, "
                                              "50.00 %, mark 10.00",
                                              "clef 1 2026-09-03 pupil 2 of 1, levels 0-0, ex 1, "
                                              "100.00 %, mark 20.00",
                                              "clef 2 2026-09-04 pupil 1 of 1, levels 0-0, ex 1, "
                                              "75.00 %, mark 15.00",
                                          };
    // SOL on 09-03: pupil 0 did 34/48 = 70.83 % (mark 680/48 = 14.17) over two levels, pupil 1
    // 50 % (mark 10); each counts once: (70.83 + 50)/2 = 60.42 %, mark 12.08, not the 42/64
    // of their notes pooled. FA4 on 09-04: pupil 0 named nothing and does not pull the mean.
    QTest::newRow("the class's days") << true
                                      << QStringList{
                                             "clef 0 2026-09-03 pupil -1 of 2, levels 0-2, ex 8, "
                                             "60.42 %, mark 12.08",
                                             "clef 1 2026-09-03 pupil -1 of 1, levels 0-0, ex 1, "
                                             "100.00 %, mark 20.00",
                                             "clef 2 2026-09-04 pupil -1 of 1, levels 0-0, ex 1, "
                                             "75.00 %, mark 15.00",
                                         };
}

// Guards against a pupil's two files drawn as two points, a day without a note drawn at 0 %,
// and a class mean weighted by the notes of whoever worked longest or drawn through pupils.
void TestBilanChartPoints::points() {
    QFETCH(bool, classMean);
    QFETCH(QStringList, expected);
    const std::vector<bilan::ChartPoint> points =
        classMean ? daysOf(opened.refs).classMeans(bilan::MeanSpan::Day)
                  : daysOf(opened.refs).pupilPoints();
    QCOMPARE(described(points), expected);
}

void TestBilanChartPoints::spans_data() {
    QTest::addColumn<bilan::MeanSpan>("span");
    QTest::addColumn<QStringList>("expected");
    // Pupil 0 (SOL): Monday 7/9 16/16 over two exercises, Wednesday 9/9 0/8 at the next level,
    // Monday 14/9 8/8. Pupil 1: Tuesday 8/9 4/8, Monday 5/10 8/8.
    QTest::newRow("days") << bilan::MeanSpan::Day
                          << QStringList{
                                 "clef 0 2026-09-07 pupil -1 of 1, levels 0-0, ex 2, 100.00 %, "
                                 "mark 20.00",
                                 "clef 0 2026-09-08 pupil -1 of 1, levels 0-0, ex 1, 50.00 %, "
                                 "mark 10.00",
                                 "clef 0 2026-09-09 pupil -1 of 1, levels 1-1, ex 1, 0.00 %, "
                                 "mark 0.00",
                                 "clef 0 2026-09-14 pupil -1 of 1, levels 0-0, ex 1, 100.00 %, "
                                 "mark 20.00",
                                 "clef 0 2026-10-05 pupil -1 of 1, levels 0-0, ex 1, 100.00 %, "
                                 "mark 20.00",
                             };
    // Pupil 0's week is her notes pooled, 16/24 = 66.67 %, mark 13.33, not the mean of her
    // two days; pupil 1's 50 % counts as much.
    QTest::newRow("weeks from Monday") << bilan::MeanSpan::Week
                                       << QStringList{
                                              "clef 0 2026-09-07 pupil -1 of 2, levels 0-1, ex 4, "
                                              "58.33 %, mark 11.67",
                                              "clef 0 2026-09-14 pupil -1 of 1, levels 0-0, ex 1, "
                                              "100.00 %, mark 20.00",
                                              "clef 0 2026-10-05 pupil -1 of 1, levels 0-0, ex 1, "
                                              "100.00 %, mark 20.00",
                                          };
    // September: pupil 0 24/32 = 75 %, mark 15; pupil 1 50 %, mark 10.
    QTest::newRow("months") << bilan::MeanSpan::Month
                            << QStringList{
                                   "clef 0 2026-09-01 pupil -1 of 2, levels 0-1, ex 5, 62.50 %, "
                                   "mark 12.50",
                                   "clef 0 2026-10-01 pupil -1 of 1, levels 0-0, ex 1, 100.00 %, "
                                   "mark 20.00",
                               };
    QTest::newRow("years") << bilan::MeanSpan::Year
                           << QStringList{
                                  "clef 0 2026-01-01 pupil -1 of 2, levels 0-1, ex 6, 75.00 %, "
                                  "mark 15.00",
                              };
}

// Guards against a week or month that averages days instead of pupils, a point drawn off the
// first day of its span, and a span that reaches into the next.
void TestBilanChartPoints::spans() {
    QFETCH(bilan::MeanSpan, span);
    QFETCH(QStringList, expected);
    const ClassSnapshot twoMonths = snapshotOf({
        classTally(0, QDate(2026, 9, 7), 9, 0, 1, 2, 16, 0),
        classTally(0, QDate(2026, 9, 9), 9, 0, 2, 1, 0, 8),
        classTally(0, QDate(2026, 9, 14), 9, 0, 1, 1, 8, 0),
        classTally(1, QDate(2026, 9, 8), 9, 0, 1, 1, 4, 4),
        classTally(1, QDate(2026, 10, 5), 9, 0, 1, 1, 8, 0),
    });
    bilan::PupilDays days;
    days.add(twoMonths.snapshot, twoMonths.refs, {0, 1});
    const std::vector<bilan::ChartPoint> points = days.classMeans(span);
    QCOMPARE(described(points), expected);
    for (const bilan::ChartPoint& point : points) {
        QCOMPARE(point.span, span);
    }
}

// Guards against a clef's trend fitted on another clef's points.
void TestBilanChartPoints::clefSeries() {
    const std::vector<bilan::ProgressPoint> sol =
        bilan::clefSeries(daysOf(opened.refs).pupilPoints(), 0);
    QCOMPARE(sol.size(), std::size_t(3));
    QCOMPARE(sol[2].percent, 50.0);
    QCOMPARE(sol[2].levelIndex, 2);
    QVERIFY(bilan::clefSeries(daysOf(opened.refs).classMeans(bilan::MeanSpan::Day), 3).empty());
}

// Guards against lines added later that count twice or start a pupil's day afresh: pupil
// 0's second file adds to the day her first file began.
void TestBilanChartPoints::addedLater() {
    const std::vector<bilan::TallyRef> first(opened.refs.begin(), opened.refs.begin() + 2);
    const std::vector<bilan::TallyRef> later(opened.refs.begin() + 2, opened.refs.end());
    bilan::PupilDays days = daysOf(first);
    days.add(opened.snapshot, later, pupilOfSource);
    QCOMPARE(described(days.pupilPoints()), described(daysOf(opened.refs).pupilPoints()));
    QCOMPARE(described(days.classMeans(bilan::MeanSpan::Week)),
             described(daysOf(opened.refs).classMeans(bilan::MeanSpan::Week)));
}

QTEST_GUILESS_MAIN(TestBilanChartPoints)
#include "test_bilan_chartpoints.moc"
