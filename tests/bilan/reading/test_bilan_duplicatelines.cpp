// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "duplicatelines.h"

#include <QTest>

namespace {

// "pupil:source:line" for each line given, as a reader would meet them.
std::vector<bilan::LineKey> keys(const QStringList& lines) {
    std::vector<bilan::LineKey> result;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u':');
        result.push_back({parts[0].toInt(), parts[1].toInt(),
                          bilan::lineDigest(line.section(u':', 2).toUtf8())});
    }
    return result;
}

// The moment keeps its colons, which keys() leaves inside the digested text because it cuts only
// at the first two colons.
const QString l1 = QStringLiteral("14/12/2024 16:05:31 Lecture de clés en clé de SOL Facile , "
                                  "Questions: 3, Justes: 20, Fausses: 4, Note: 16,66");
const QString l2 = QStringLiteral("15/12/2024 09:00:00 Lecture de clés en clé de FA4 Facile , "
                                  "Questions: 1, Justes: 8, Fausses: 0, Note: 20");
// Differs from l2 only by its date, so it digests as another line that just one file holds.
const QString l3 = QStringLiteral("16/12/2024 09:00:00 Lecture de clés en clé de FA4 Facile , "
                                  "Questions: 1, Justes: 8, Fausses: 0, Note: 20");

} // namespace

class TestBilanDuplicateLines : public QObject {
    Q_OBJECT
  private slots:
    void count_data();
    void count();
};

void TestBilanDuplicateLines::count_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("setAside");

    // File 1 repeats l1 and l2 from file 0, so those two copies are set aside, while l3, held by
    // file 1 alone, is kept.
    QTest::newRow("key copied in January, then in June")
        << QStringList{"0:0:" + l1, "0:0:" + l2, "0:1:" + l1, "0:1:" + l2, "0:1:" + l3} << "11001"
        << 2;
    QTest::newRow("same line, two pupils") << QStringList{"0:0:" + l1, "1:1:" + l1} << "11" << 0;
    QTest::newRow("a file's own repeats all count")
        << QStringList{"0:0:" + l1, "0:0:" + l1} << "11" << 0;
    // Two of the three are kept, as many as file 1 holds, and file 1's first copy is the one set
    // aside.
    QTest::newRow("the copy holds it more often")
        << QStringList{"0:0:" + l1, "0:1:" + l1, "0:1:" + l1} << "101" << 1;
    QTest::newRow("three files of one pupil")
        << QStringList{"0:0:" + l1, "0:1:" + l1, "0:2:" + l1, "0:2:" + l2} << "1001" << 2;
    // The expected flags need lineDigest to give one digest whether the line ends in CR LF, in LF
    // or in neither.
    QTest::newRow("line ends changed by a copy")
        << QStringList{"0:0:" + l1 + "\r\n", "0:1:" + l1 + "\n", "0:2:" + l1} << "100" << 2;
    // One changed count gives another digest, so both lines are kept as different exercises.
    QTest::newRow("one count edited")
        << QStringList{"0:0:" + l1, "0:1:" + QString(l1).replace("Justes: 20", "Justes: 27")}
        << "11" << 0;
    QTest::newRow("nothing") << QStringList{} << "" << 0;
}

// Guards against a pupil's copied key doubling every total, and against lines of one file or
// of another pupil set aside as copies.
void TestBilanDuplicateLines::count() {
    QFETCH(QStringList, lines);
    QFETCH(QString, kept);
    QFETCH(int, setAside);
    const bilan::CountedLines counted = bilan::countOncePerPupil(keys(lines));
    QString flags;
    // One character per key, in input order, so a failure shows which line was kept or set aside
    // wrongly.
    for (const bool keep : counted.kept) {
        flags += keep ? u'1' : u'0';
    }
    QCOMPARE(flags, kept);
    QCOMPARE(counted.setAside, std::int64_t(setAside));
}

QTEST_GUILESS_MAIN(TestBilanDuplicateLines)
#include "test_bilan_duplicatelines.moc"
