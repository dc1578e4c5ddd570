// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inkgrid.h"
#include "noteshape.h"

#include <QTest>

#include <algorithm>

namespace {

// Rows from the note runs are in staff coordinates, so this value is added to them to compare with
// window rows; a ledger run at y 33 lands on window row 60.
constexpr int staffTop = 27; // window y of the staff pictures' first row
// Added to a run's x to get its window column; for a note at offset 150 the ledger starts at run x
// 142, so window column 167.
constexpr int staffLeft = 25;

} // namespace

// Each data row is run once by its matching test slot, so both slots below cover every row in
// their table.
class TestStaffNoteShape : public QObject {
    Q_OBJECT
  private slots:
    void noteLooksLikeItsPicture_data();
    void noteLooksLikeItsPicture();
    void ledgerLines_data();
    void ledgerLines();
};

// Guards against a head of the wrong shape or offset, or a ledger line on the wrong row or
// of the wrong length.
void TestStaffNoteShape::noteLooksLikeItsPicture_data() {
    QTest::addColumn<int>("degre");
    QTest::addColumn<bool>("grandePortee");
    // The 16 columns put the head, which fills x - 4 .. x + 3, in the middle, leaving 4 columns
    // each side where only a ledger line can mark.
    QTest::addColumn<QStringList>("picture"); // columns x - 8 .. x + 7, rows from y - 4

    // The head alone is 44 pixels over the seven rows y - 3 .. y + 3, widest (8) on the three
    // middle rows.
    QTest::newRow("step 6, on the middle line")
        << 6 << false
        << QStringList{
               "................", "......XXXX......", ".....XXXXXX.....",
               "....XXXXXXXX....", "....XXXXXXXX....", "....XXXXXXXX....",
               ".....XXXXXX.....", "......XXXX......", "................",
           };
    // The line runs the full 16 columns on row y itself, over the head's widest row.
    QTest::newRow("step 12, ledger line through the head")
        << 12 << false
        << QStringList{
               "................", "......XXXX......", ".....XXXXXX.....",
               "....XXXXXXXX....", "XXXXXXXXXXXXXXXX", "....XXXXXXXX....",
               ".....XXXXXX.....", "......XXXX......", "................",
           };
    // The line takes row y - 3 here, so its run replaces the head's top 4-pixel row.
    QTest::newRow("step -1, ledger line on the top row")
        << -1 << false
        << QStringList{
               "................", "XXXXXXXXXXXXXXXX", ".....XXXXXX.....",
               "....XXXXXXXX....", "....XXXXXXXX....", "....XXXXXXXX....",
               ".....XXXXXX.....", "......XXXX......", "................",
           };
    QTest::newRow("step 17, lines below the head")
        << 17 << false
        << QStringList{
               "................", "......XXXX......", ".....XXXXXX.....", "....XXXXXXXX....",
               "....XXXXXXXX....", "....XXXXXXXX....", ".....XXXXXX.....", "XXXXXXXXXXXXXXXX",
               "................", "................", "................", "................",
               "................", "XXXXXXXXXXXXXXXX", "................", "................",
               "................", "................", "................", "XXXXXXXXXXXXXXXX",
               "................",
           };
    // The same step that gets a line on row y - 3 in the single staff gets none here, so the flag
    // alone changes the drawing.
    QTest::newRow("step -1 on the grand staff, no line")
        << -1 << true
        << QStringList{
               "................", "......XXXX......", ".....XXXXXX.....",
               "....XXXXXXXX....", "....XXXXXXXX....", "....XXXXXXXX....",
               ".....XXXXXX.....", "......XXXX......", "................",
           };
}

void TestStaffNoteShape::noteLooksLikeItsPicture() {
    QFETCH(int, degre);
    QFETCH(bool, grandePortee);
    QFETCH(QStringList, picture);
    // Any column far from the edges works; the head then fills columns 296 .. 303.
    const int x = 300;
    const int y = staff::rowOfStep(degre);
    // The area's height follows the picture, so a taller picture such as step 17's checks further
    // down.
    const QRect area(x - 8, y - 4, 16, picture.size());
    QCOMPARE(inkGrid(staff::noteRuns(x, degre, grandePortee), area), picture);
}

// Guards against ledger lines missing, doubled or drawn where the staff does not need them,
// and against lines that stop short of 4 pixels beyond the head.
void TestStaffNoteShape::ledgerLines_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("degre");
    QTest::addColumn<bool>("grandePortee");
    QTest::addColumn<QList<int>>("windowRows");
    QTest::addColumn<int>("firstColumn"); // window x of the lines' first pixel

    // In every row firstColumn is offset + 17, that is staffLeft plus offset - 8.
    const QList<int> none;
    QTest::newRow("6 single, note 1") << 90 << 6 << false << none << 107;
    QTest::newRow("11 single") << 150 << 11 << false << none << 167;
    QTest::newRow("12 single") << 150 << 12 << false << QList<int>{60} << 167;
    QTest::newRow("13 grand") << 150 << 13 << true << QList<int>{60} << 167;
    QTest::newRow("14 single") << 150 << 14 << false << QList<int>{54, 60} << 167;
    QTest::newRow("15 grand") << 150 << 15 << true << QList<int>{54, 60} << 167;
    QTest::newRow("16 grand") << 150 << 16 << true << QList<int>{48, 54, 60} << 167;
    QTest::newRow("17 single, note 8") << 510 << 17 << false << QList<int>{48, 54, 60} << 527;
    QTest::newRow("1 single") << 210 << 1 << false << none << 227;
    QTest::newRow("0 single") << 210 << 0 << false << QList<int>{96} << 227;
    QTest::newRow("0 grand") << 210 << 0 << true << QList<int>{96} << 227;
    QTest::newRow("-1 single") << 210 << -1 << false << QList<int>{96} << 227;
    QTest::newRow("-1 grand") << 210 << -1 << true << none << 227;
    QTest::newRow("1 grand") << 210 << 1 << true << none << 227;
    QTest::newRow("-2 single") << 270 << -2 << false << QList<int>{96, 102} << 287;
    QTest::newRow("-3 single") << 270 << -3 << false << QList<int>{96, 102} << 287;
    QTest::newRow("-4 single, note 8") << 510 << -4 << false << QList<int>{96, 102, 108} << 527;
    QTest::newRow("-4 grand") << 270 << -4 << true << none << 287;
    QTest::newRow("-5 single") << 270 << -5 << false << none << 287;
    QTest::newRow("-11 grand") << 330 << -11 << true << none << 347;
    QTest::newRow("-12 grand") << 330 << -12 << true << QList<int>{132} << 347;
    QTest::newRow("-12 single") << 330 << -12 << false << none << 347;
    QTest::newRow("-13 grand") << 330 << -13 << true << QList<int>{132} << 347;
    QTest::newRow("-14 grand") << 330 << -14 << true << QList<int>{132, 138} << 347;
    QTest::newRow("-15 grand") << 330 << -15 << true << QList<int>{132, 138} << 347;
    QTest::newRow("-16 grand, note 8") << 510 << -16 << true << QList<int>{132, 138, 144} << 527;
}

void TestStaffNoteShape::ledgerLines() {
    QFETCH(int, offset);
    QFETCH(int, degre);
    QFETCH(bool, grandePortee);
    QFETCH(QList<int>, windowRows);
    QFETCH(int, firstColumn);

    // The runs are checked one by one, so the test does not depend on the order noteRuns returns
    // them in.
    const std::vector<staff::Run> runs = staff::noteRuns(offset, degre, grandePortee);
    const int y = staff::rowOfStep(degre);
    QList<int> ledgerRows;
    int headPixels = 0;
    for (const staff::Run& run : runs) {
        // A run of 16 is counted as a ledger line because no head row is wider than 8.
        if (run.length == 16) {
            QCOMPARE(staffLeft + run.x, firstColumn);
            // For step 14 the runs at y 27 and 33 become window rows 54 and 60.
            ledgerRows << staffTop + run.y;
        } else {
            // The head rows span at most 3 rows either side of the step's row, so any shifted head
            // run fails here.
            QVERIFY(std::abs(run.y - y) <= 3);
            // This bounds the head to columns offset - 4 .. offset + 3, the middle 8 of the 16 a
            // ledger line covers.
            QVERIFY(run.x >= offset - 4 && run.x + run.length <= offset + 4);
            headPixels += run.length;
        }
    }
    // The sum of 44 catches missing or extra head pixels, which the bounds above would let
    // through.
    QCOMPARE(headPixels, 44);
    // Sorting makes the comparison ignore run order, so the expected lists are written top to
    // bottom.
    std::sort(ledgerRows.begin(), ledgerRows.end());
    QCOMPARE(ledgerRows, windowRows);
}

QTEST_GUILESS_MAIN(TestStaffNoteShape)
#include "test_staff_noteshape.moc"
