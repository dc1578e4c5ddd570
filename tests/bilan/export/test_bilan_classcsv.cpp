// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvexport.h"

#include <QLocale>
#include <QTest>

class TestBilanClassCsv : public QObject {
    Q_OBJECT
  private slots:
    void cells_data();
    void cells();
};

void TestBilanClassCsv::cells_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("french"); // the field where ';' separates fields
    QTest::addColumn<QByteArray>("english");

    QTest::newRow("a fall in points")
        << QVariant(-5.06) << QByteArray("\"-5,1\"") << QByteArray("-5.1");
    QTest::newRow("a rise") << QVariant(6.48) << QByteArray("\"6,5\"") << QByteArray("6.5");
    QTest::newRow("a negative count")
        << QVariant(qint64{-3}) << QByteArray("-3") << QByteArray("-3");
    QTest::newRow("a date") << QVariant(QDate(2026, 3, 31)) << QByteArray("2026-03-31")
                            << QByteArray("2026-03-31");
    // A pupil's name is the pupils' to choose: one that starts as a formula stays text.
    QTest::newRow("a name like a formula")
        << QVariant(QStringLiteral("-1+2")) << QByteArray("\"'-1+2\"") << QByteArray("\"'-1+2\"");
    QTest::newRow("a name with a separator")
        << QVariant(QStringLiteral("Léa; Martin")) << QByteArray("\"Léa; Martin\"")
        << QByteArray("\"Léa; Martin\"");
}

// Guards against a number of the class view written as text ("'-0,4" in a spreadsheet), or a
// pupil's name that a spreadsheet would run as a formula.
void TestBilanClassCsv::cells() {
    QFETCH(QVariant, value);
    QFETCH(QByteArray, french);
    QFETCH(QByteArray, english);
    const bilan::CellTable table{{QStringLiteral("Écart")}, {false}, {{{QString(), value, {}}}}};
    const auto fieldIn = [&table](const QLocale& locale) {
        return bilan::cellTableCsv(table, locale).split('\n').value(1).chopped(1);
    };
    QCOMPARE(fieldIn(QLocale(QLocale::French, QLocale::France)), french);
    QCOMPARE(fieldIn(QLocale(QLocale::English, QLocale::UnitedStates)), english);
}

QTEST_GUILESS_MAIN(TestBilanClassCsv)
#include "test_bilan_classcsv.moc"
