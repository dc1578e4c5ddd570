// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "schoolmark.h"

#include <QTest>

namespace {

// Formats a computed mark as one comparable string, so a single comparison checks the percent (2
// decimals), the mark out of 20 (4 decimals) and the level name together; for example, 17 right
// and 7 wrong read "70.83 %, 14.1667/20, Maîtrise satisfaisante".
QString described(const bilan::SchoolMark& mark) {
    // If any one of the three parts is empty, the whole mark reads "none", so a result that is
    // only partly filled cannot match a graded row.
    if (!mark.percent || !mark.mark || !mark.maitrise) {
        return QStringLiteral("none");
    }
    return QStringLiteral("%1 %, %2/20, %3")
        .arg(QString::number(*mark.percent, 'f', 2), QString::number(*mark.mark, 'f', 4),
             bilan::maitriseName(*mark.maitrise));
}

} // namespace

class TestBilanSchoolMark : public QObject {
    Q_OBJECT
  private slots:
    void levels_data();
    void levels();
    void thresholds_data();
    void thresholds();
};

void TestBilanSchoolMark::levels_data() {
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("fausses");
    QTest::addColumn<bilan::Seuils>("seuils");
    QTest::addColumn<QString>("expected");
    const bilan::Seuils usual; // 50, 70, 85
    // No note right or wrong is expected to give no percent, mark or level at all, rather than 0
    // %.
    QTest::newRow("no note named") << 0 << 0 << usual << "none";
    QTest::newRow("all wrong") << 0 << 8 << usual << "0.00 %, 0.0000/20, Maîtrise insuffisante";
    QTest::newRow("all right") << 24 << 0 << usual << "100.00 %, 20.0000/20, Très bonne maîtrise";
    // The drill's own example: three exercises, 17 notes right, an average of 14.1666…
    QTest::newRow("as the drill grades")
        << 17 << 7 << usual << "70.83 %, 14.1667/20, Maîtrise satisfaisante";
    // Each threshold is probed one point below, exactly at and one point above it, so the level
    // switches at the threshold itself (50 % gives fragile, 49 % does not).
    QTest::newRow("just below fragile")
        << 49 << 51 << usual << "49.00 %, 9.8000/20, Maîtrise insuffisante";
    QTest::newRow("at fragile") << 50 << 50 << usual << "50.00 %, 10.0000/20, Maîtrise fragile";
    QTest::newRow("above fragile") << 51 << 49 << usual << "51.00 %, 10.2000/20, Maîtrise fragile";
    QTest::newRow("just below satisfaisante")
        << 69 << 31 << usual << "69.00 %, 13.8000/20, Maîtrise fragile";
    QTest::newRow("at satisfaisante")
        << 70 << 30 << usual << "70.00 %, 14.0000/20, Maîtrise satisfaisante";
    QTest::newRow("above satisfaisante")
        << 71 << 29 << usual << "71.00 %, 14.2000/20, Maîtrise satisfaisante";
    QTest::newRow("just below très bonne")
        << 84 << 16 << usual << "84.00 %, 16.8000/20, Maîtrise satisfaisante";
    QTest::newRow("at très bonne")
        << 85 << 15 << usual << "85.00 %, 17.0000/20, Très bonne maîtrise";
    QTest::newRow("above très bonne")
        << 86 << 14 << usual << "86.00 %, 17.2000/20, Très bonne maîtrise";
    // The level follows the figure the teacher reads: 69.5 % shows as 70 %, 69.45 % as 69 %.
    QTest::newRow("shown as 70 %")
        << 139 << 61 << usual << "69.50 %, 13.9000/20, Maîtrise satisfaisante";
    // 1389 of 2000 is 69.45 %, which shows as 69 %, so the level stays fragile; the mark is 69.45
    // / 5 = 13.89.
    QTest::newRow("shown as 69 %")
        << 1389 << 611 << usual << "69.45 %, 13.8900/20, Maîtrise fragile";
    // Class-specific thresholds replace the usual ones: here 40 % already gives fragile and 89 %
    // is not enough for très bonne.
    const bilan::Seuils strict{40, 60, 90};
    QTest::newRow("class's own: below 90")
        << 89 << 11 << strict << "89.00 %, 17.8000/20, Maîtrise satisfaisante";
    QTest::newRow("class's own: at 90")
        << 90 << 10 << strict << "90.00 %, 18.0000/20, Très bonne maîtrise";
    QTest::newRow("class's own: at 40")
        << 40 << 60 << strict << "40.00 %, 8.0000/20, Maîtrise fragile";
}

// Guards against a mark that is not the drill's, a level off by one at a threshold, a level
// that disagrees with the % shown beside it, and the class's thresholds ignored.
void TestBilanSchoolMark::levels() {
    QFETCH(int, justes);
    QFETCH(int, fausses);
    QFETCH(bilan::Seuils, seuils);
    QFETCH(QString, expected);
    // The mark is computed from right and wrong counts alone; the out-of-20 figure in every row
    // equals 20 × justes / (justes + fausses).
    QCOMPARE(described(bilan::schoolMark(justes, fausses, seuils)), expected);
}

void TestBilanSchoolMark::thresholds_data() {
    QTest::addColumn<bilan::Seuils>("seuils");
    QTest::addColumn<bool>("valid");
    QTest::newRow("usual") << bilan::Seuils{} << true;
    // These rows show the accepted range: the lowest threshold must be above 0, each must be
    // strictly higher than the one before, and the highest may be at most 100.
    QTest::newRow("widest") << bilan::Seuils{1, 2, 100} << true;
    QTest::newRow("zero") << bilan::Seuils{0, 70, 85} << false;
    QTest::newRow("two equal") << bilan::Seuils{50, 50, 85} << false;
    QTest::newRow("falling") << bilan::Seuils{70, 50, 85} << false;
    QTest::newRow("over 100") << bilan::Seuils{50, 70, 101} << false;
}

// Guards against thresholds that would leave a level unreachable or overlap being taken.
void TestBilanSchoolMark::thresholds() {
    QFETCH(bilan::Seuils, seuils);
    QFETCH(bool, valid);
    QCOMPARE(seuils.valid(), valid);
}

// The test needs no windowing system, so it can run headless.
QTEST_GUILESS_MAIN(TestBilanSchoolMark)
#include "test_bilan_schoolmark.moc"
