// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineends.h"

#include <QTest>

class TestResultsLineEnds : public QObject {
    Q_OBJECT
  private slots:
    // rewrite runs once for each row that rewrite_data adds.
    void rewrite_data();
    void rewrite();
};

void TestResultsLineEnds::rewrite_data() {
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("written");

    // An empty input gets no line end, because there is no line to end.
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    // A last line without an end gains "\r\n", so every non-empty output ends with one.
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("single line without end") << QByteArray("x") << QByteArray("x\r\n");
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF alone") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("empty lines kept")
        << QByteArray("a\r\n\r\n\n\rb") << QByteArray("a\r\n\r\n\r\n\r\nb\r\n");
    // Only CR directly followed by LF counts as one end; "\n\r" is two, which adds an empty line.
    QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("CR before CR LF is two ends")
        << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("lone CR") << QByteArray("\r") << QByteArray("\r\n");
    QTest::newRow("lone CR LF") << QByteArray("\r\n") << QByteArray("\r\n");
    // The explicit length keeps the NUL byte and all that follows; only the LF changes, and a
    // final "\r\n" is added after 0x1a.
    QTest::newRow("foreign bytes untouched")
        << QByteArray("\xff\xfe\xc3(\x00\xe9\n\x80\x1a", 9)
        << QByteArray("\xff\xfe\xc3(\x00\xe9\r\n\x80\x1a\r\n", 12);
}

void TestResultsLineEnds::rewrite() {
    // Guards against lost or merged lines, an empty line added after a final end, a last
    // line losing its end, and bytes other than line ends being changed.
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, written);
    // The conversion works on raw bytes, so no text encoding comes into play.
    QCOMPARE(results::withCrLfEnds(read), written);
}

QTEST_GUILESS_MAIN(TestResultsLineEnds)
#include "test_results_lineends.moc"
