// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtally.h"
#include "progresschart.h"

#include <QTest>

namespace {

const QDate day1(2026, 9, 3);
const QDate day2(2026, 9, 10);

// One SOL exercise of 8 notes.
bilan::Tally tally(std::uint16_t source, QDate date, int niveau, int justes) {
    return classTally(source, date, 9, 0, niveau, 1, justes, 8 - justes);
}

// Four pupils, one file each, in SOL: pupil 0 at 100 % on two days, the others at 50 % once:
// five points of their own, or two days of the class.
const std::vector<bilan::Tally> classe{tally(0, day1, 1, 8), tally(0, day2, 1, 8),
                                       tally(1, day1, 2, 4), tally(2, day1, 2, 4),
                                       tally(3, day1, 2, 4)};
const std::vector<int> pupilOfSource{0, 1, 2, 3};
const ClassSnapshot opened = snapshotOf(classe);

bilan::PupilDays daysOf(const ClassSnapshot& tallies) {
    bilan::PupilDays days;
    days.add(tallies.snapshot, tallies.refs, pupilOfSource);
    return days;
}

} // namespace

class TestBilanProgressChart : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void picture_data();
    void picture();
    void tooManyPoints_data();
    void tooManyPoints();
    void pointText_data();
    void pointText();
};

void TestBilanProgressChart::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestBilanProgressChart::picture_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<std::vector<int>>("shown");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pupilsOfFirst"); // -1: the first point is a pupil's own

    const QStringList one{"Léa"};
    const QStringList four{"Léa", "Hugo", "Nina", "Tom"};
    QTest::newRow("one pupil, not chosen")
        << one << std::vector<int>{} << "Progression de Léa" << 5 << -1;
    QTest::newRow("the class, nobody chosen")
        << four << std::vector<int>{} << "Moyenne de la classe par jour" << 2 << 4;
    QTest::newRow("two chosen") << four << std::vector<int>{0, 1} << "Progression de Léa et Hugo"
                                << 5 << -1;
    QTest::newRow("three chosen") << four << std::vector<int>{0, 1, 3}
                                  << "Progression de Léa, Hugo et Tom" << 5 << -1;
    QTest::newRow("four chosen") << four << std::vector<int>{0, 1, 2, 3}
                                 << "Progression de 4 élèves" << 5 << -1;
}

// Guards against a chart of several pupils that joins their points, a title that does not
// say what is drawn, and one pupil alone drawn as a class's mean.
void TestBilanProgressChart::picture() {
    QFETCH(QStringList, names);
    QFETCH(std::vector<int>, shown);
    QFETCH(QString, title);
    QFETCH(int, points);
    QFETCH(int, pupilsOfFirst);
    const bilan::ProgressPicture picture =
        bilan::progressPicture(daysOf(opened), names, shown, {}, {});
    QCOMPARE(picture.title, title);
    QCOMPARE(static_cast<int>(picture.points.size()), points);
    const bilan::ChartPoint& first = picture.points.front();
    QCOMPARE(first.pupil >= 0 ? -1 : first.pupils, pupilsOfFirst);
    // Without a period, the axis spans the days drawn.
    QCOMPARE(picture.from, day1);
    QCOMPARE(picture.to, day2);
}

void TestBilanProgressChart::tooManyPoints_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    // Two pupils' 2002 points are too many; the 1001 days of their mean are not.
    QTest::newRow("days") << 1001 << "Moyenne par jour de Léa et Hugo" << 1001;
    // 2001 days are too many: 287 weeks from Thursday 3 September 2026.
    QTest::newRow("weeks") << 2001 << "Moyenne par semaine de Léa et Hugo" << 287;
    // Their 2001 weeks are too many too: September 2026 to January 2065.
    QTest::newRow("months") << 14001 << "Moyenne par mois de Léa et Hugo" << 461;
}

// Guards against a chart asked to draw more points than anyone can tell apart, or than the
// window can draw again at each line added to a file of many years.
void TestBilanProgressChart::tooManyPoints() {
    QFETCH(int, days);
    QFETCH(QString, title);
    QFETCH(int, points);
    std::vector<bilan::Tally> daily;
    for (int day = 0; day < days; ++day) {
        daily.push_back(tally(0, day1.addDays(day), 1, 8));
        daily.push_back(tally(1, day1.addDays(day), 1, 4));
    }
    const ClassSnapshot everyDay = snapshotOf(daily);
    const bilan::ProgressPicture picture =
        bilan::progressPicture(daysOf(everyDay), {"Léa", "Hugo"}, {0, 1}, {}, {});
    QCOMPARE(picture.title, title);
    QCOMPARE(static_cast<int>(picture.points.size()), points);
    QCOMPARE(picture.points.front().percent, 75.0);
}

void TestBilanProgressChart::pointText_data() {
    QTest::addColumn<bilan::ChartPoint>("point");
    QTest::addColumn<QString>("text");
    const int jour = static_cast<int>(day1.toJulianDay());
    QTest::newRow("a pupil's") << bilan::ChartPoint{jour, 2, 1, 1, 3, 3, 1, 62.5, 12.5}
                               << "Hugo\n3 septembre 2026 · Clé de FA · Difficile\n"
                                  "1 exercice · 63\u00a0% de notes justes · note 12,5/20";
    QTest::newRow("a mean over levels")
        << bilan::ChartPoint{jour, 0, -1, 3, 0, 1, 7, 75, 15}
        << "Moyenne de 3 élèves\n3 septembre 2026 · Clé de SOL · Très facile à Facile\n"
           "7 exercices · 75\u00a0% de notes justes · note 15,0/20";
    QTest::newRow("a week's mean")
        << bilan::ChartPoint{jour, 0, -1, 2, 0, 0, 4, 50, 10, bilan::MeanSpan::Week}
        << "Moyenne de 2 élèves\nSemaine du 3 septembre 2026 · Clé de SOL · Très facile\n"
           "4 exercices · 50\u00a0% de notes justes · note 10,0/20";
    QTest::newRow("a month's mean")
        << bilan::ChartPoint{jour, 0, -1, 1, 0, 0, 1, 50, 10, bilan::MeanSpan::Month}
        << "Moyenne d'un élève\nseptembre 2026 · Clé de SOL · Très facile\n"
           "1 exercice · 50\u00a0% de notes justes · note 10,0/20";
    QTest::newRow("nothing graded") << bilan::ChartPoint{jour, 0, 0, 1, 0, 0, 2, 50, {}}
                                    << "Léa\n3 septembre 2026 · Clé de SOL · Très facile\n"
                                       "2 exercices · 50\u00a0% de notes justes";
}

// Guards against a tooltip that names the wrong pupil, clef or level, or claims a mark where
// nothing was graded.
void TestBilanProgressChart::pointText() {
    QFETCH(bilan::ChartPoint, point);
    QFETCH(QString, text);
    QCOMPARE(bilan::pointText(point, {"Léa", "Hugo"}), text);
}

QTEST_GUILESS_MAIN(TestBilanProgressChart)
#include "test_bilan_progresschart.moc"
