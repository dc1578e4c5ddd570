// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"
#include "reporttext.h"

#include <QTest>

namespace {

// Tallies from lines "2025-09-05 c0 n1 q3 8/2": day, clef, level, exercises, notes right/wrong;
// "ungraded" at the end leaves the note out.
std::vector<bilan::Tally> tallies(const QStringList& lines) {
    std::vector<bilan::Tally> result;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        bilan::Tally t;
        t.jour = static_cast<int>(QDate::fromString(parts[0], Qt::ISODate).toJulianDay());
        t.cle = static_cast<std::uint8_t>(parts[1].mid(1).toInt());
        t.niveau = static_cast<std::uint8_t>(parts[2].mid(1).toInt());
        t.questions = parts[3].mid(1).toInt();
        t.justes = parts[4].section(u'/', 0, 0).toInt();
        t.fausses = parts[4].section(u'/', 1, 1).toInt();
        if (!line.endsWith(QStringLiteral("ungraded"))) {
            t.note = 20.0 * t.justes / std::max(1, t.justes + t.fausses);
        }
        result.push_back(t);
    }
    return result;
}

// Each clef practised as "clef: levels | day level percent, ...".
QString described(const bilan::PupilProgress& progress) {
    QStringList clefs;
    for (const bilan::ClefProgress& clef : progress.clefs) {
        QStringList levels;
        for (const int level : clef.levelIndices) {
            levels << QString::number(level);
        }
        QStringList points;
        for (const bilan::ProgressPoint& p : clef.points) {
            points << QStringLiteral("%1 %2 %3")
                          .arg(QDate::fromJulianDay(p.jour).toString(Qt::ISODate))
                          .arg(p.levelIndex)
                          .arg(p.percent, 0, 'f', 1);
        }
        clefs << QStringLiteral("c%1: %2 | %3")
                     .arg(clef.cle)
                     .arg(levels.join(u' '), points.join(QStringLiteral(", ")));
    }
    return clefs.join(u'\n');
}

const QStringList term{"2025-09-05 c0 n1 q3 8/2", "2025-09-05 c0 n1 q2 6/4",
                       "2025-09-12 c1 n2 q1 5/5", "2025-12-14 c0 n3 q4 9/1",
                       "2025-12-14 c0 n1 q1 0/0 ungraded"};

} // namespace

class TestBilanProgress : public QObject {
    Q_OBJECT
  private slots:
    void trend_data();
    void trend();
    void sessionsByClef();
    void sentences_data();
    void sentences();
    void filterText_data();
    void filterText();
};

void TestBilanProgress::trend_data() {
    QTest::addColumn<QStringList>("points"); // "day percent"
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("atFirst");

    QTest::newRow("two days") << QStringList{"2025-09-01 50", "2025-09-11 70"} << true << 2.0
                              << 50.0;
    QTest::newRow("three days, not in line")
        << QStringList{"2025-09-01 40", "2025-09-02 60", "2025-09-03 62"} << true << 11.0 << 43.0;
    QTest::newRow("two levels on one day, then another day")
        << QStringList{"2025-09-01 40", "2025-09-01 60", "2025-09-05 90"} << true << 10.0 << 50.0;
    QTest::newRow("one day only") << QStringList{"2025-09-01 40", "2025-09-01 80"} << false << 0.0
                                  << 0.0;
    QTest::newRow("no point") << QStringList{} << false << 0.0 << 0.0;
}

// Guards against a trend line that is not the least-squares fit, or one drawn from a single day.
void TestBilanProgress::trend() {
    QFETCH(QStringList, points);
    QFETCH(bool, fitted);
    std::vector<bilan::ProgressPoint> values;
    for (const QString& p : points) {
        values.push_back(
            {static_cast<int>(QDate::fromString(p.section(u' ', 0, 0), Qt::ISODate).toJulianDay()),
             0, p.section(u' ', 1, 1).toDouble()});
    }
    const auto trend = bilan::leastSquares(values);
    QCOMPARE(trend.has_value(), fitted);
    if (fitted) {
        QFETCH(double, slope);
        QFETCH(double, atFirst);
        QCOMPARE(trend->slope, slope);
        QCOMPARE(trend->at(values.front().jour), atFirst);
    }
}

// Guards against exercises counted as lines rather than as the drill counts them, sessions
// merged across clefs or levels, levels left out of "practised", or a day without a note named
// plotted as 0 %.
void TestBilanProgress::sessionsByClef() {
    const bilan::PupilProgress progress = bilan::pupilProgress(tallies(term));
    QCOMPARE(progress.exercises, 11);
    QCOMPARE(progress.sessions, 3);
    QCOMPARE(progress.first, QDate(2025, 9, 5));
    QCOMPARE(progress.last, QDate(2025, 12, 14));
    // Clef 0 on 5 September: 14 right of 20; on 14 December at level index 0 no note was named.
    QCOMPARE(described(progress), QStringLiteral("c0: 0 2 | 2025-09-05 0 70.0, 2025-12-14 2 90.0\n"
                                                 "c1: 1 | 2025-09-12 1 50.0"));
    QCOMPARE(progress.clefs[0].totals.questions, 10);
    QCOMPARE(progress.firstMonth->month, QDate(2025, 9, 1));
    QCOMPARE(progress.lastMonth->month, QDate(2025, 12, 1));
}

void TestBilanProgress::sentences_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("months");

    // September: 19 right of 30 = 63.3 %; December: 9 of 10.
    QTest::newRow("a term, two clefs")
        << term
        << "Léa Martin a fait 11 exercices en 3 séances, du 5 septembre au 14 décembre 2025."
        << "En septembre\u00a0: 63\u00a0% de notes justes\u202f; en décembre\u00a0: 90\u00a0%.";
    QTest::newRow("one exercise")
        << QStringList{"2025-10-01 c2 n7 q1 7/3"}
        << "Léa Martin a fait 1 exercice en 1 séance, le 1er octobre 2025."
        << "En octobre\u00a0: 70\u00a0% de notes justes.";
    QTest::newRow("across the new year")
        << QStringList{"2025-12-01 c0 n1 q1 1/1", "2026-01-10 c0 n1 q1 3/1",
                       "2026-01-11 c0 n1 q1 1/0"}
        << "Léa Martin a fait 3 exercices en 3 séances, du 1er décembre 2025 au 11 janvier 2026."
        << "En décembre 2025\u00a0: 50\u00a0% de notes justes\u202f; en janvier 2026\u00a0: "
           "80\u00a0%.";
    QTest::newRow("months without a note named are not compared")
        << QStringList{"2025-09-01 c0 n1 q1 0/0 ungraded", "2025-10-01 c0 n1 q1 1/3",
                       "2025-11-01 c0 n1 q1 0/0 ungraded"}
        << "Léa Martin a fait 3 exercices en 3 séances, du 1er septembre au 1er novembre 2025."
        << "En octobre\u00a0: 25\u00a0% de notes justes.";
    QTest::newRow("nothing done") << QStringList{}
                                  << "Léa Martin n'a fait aucun exercice sur cette période."
                                  << QString();
}

// Guards against words a family would misread: wrong counts or plurals, "1 septembre", a year
// missing where two years meet, a month compared with no note in it.
void TestBilanProgress::sentences() {
    QFETCH(QStringList, lines);
    const bilan::PupilProgress progress = bilan::pupilProgress(tallies(lines));
    QTEST(bilan::activitySentence(QStringLiteral("Léa Martin"), progress), "activity");
    QTEST(bilan::monthsSentence(progress), "months");
}

void TestBilanProgress::filterText_data() {
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("expected");

    QTest::newRow("everything, over the tallies' days")
        << -1 << -1 << QDate() << QDate()
        << "Toutes les clés · tous les niveaux · du 5 septembre au 14 décembre 2025";
    QTest::newRow("one clef and level, a chosen term")
        << 1 << 5 << QDate(2026, 1, 1) << QDate(2026, 3, 31)
        << "Clé d'UT3 · Difficile · du 1er janvier au 31 mars 2026";
    QTest::newRow("from a day on") << 7 << -1 << QDate(2025, 11, 2) << QDate()
                                   << "Système SOL et FA · tous les niveaux · du 2 novembre au "
                                      "14 décembre 2025";
}

// Guards against a report that does not say which clef, level and period it covers.
void TestBilanProgress::filterText() {
    QFETCH(int, cle);
    QFETCH(int, niveau);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const bilan::TallyFilter filter{-1, cle, niveau, from, to, {}, {}};
    QTEST(bilan::filterText(filter, QDate(2025, 9, 5), QDate(2025, 12, 14)), "expected");
}

QTEST_GUILESS_MAIN(TestBilanProgress)
#include "test_bilan_progress.moc"
