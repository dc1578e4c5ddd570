// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportname.h"

#include <QTest>

Q_DECLARE_METATYPE(const bilan::DocumentName*)

class TestBilanNames : public QObject {
    Q_OBJECT
  private slots:
    void exportFileName_data();
    void exportFileName();
    void withExtension_data();
    void withExtension();
};

void TestBilanNames::exportFileName_data() {
    QTest::addColumn<const bilan::DocumentName*>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("pupilName");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("name");

    const QDate june3(2025, 6, 3);
    const QDate june27(2025, 6, 27);
    const QString lea = QString::fromUtf8("Léa Martin");
    QTest::newRow("a month") << &bilan::bilanCsv << ""
                             << "" << june3 << june27 << "Bilan 2025-06.csv";
    QTest::newRow("a class") << &bilan::bilanPdf << "6B"
                             << "" << june3 << june27 << "Bilan 6B 2025-06.pdf";
    QTest::newRow("a pupil, no period") << &bilan::bulletinPdf << "" << lea << QDate() << QDate()
                                        << QString::fromUtf8("Bulletin Léa Martin.pdf");
    QTest::newRow("class, pupil and a term")
        << &bilan::bulletinPdf << "6B" << lea << QDate(2025, 1, 6) << QDate(2025, 3, 28)
        << QString::fromUtf8("Bulletin 6B Léa Martin 2025-01 à 2025-03.pdf");
    QTest::newRow("a school year across new year")
        << &bilan::bilanCsv << ""
        << "" << QDate(2024, 9, 2) << june27 << QString::fromUtf8("Bilan 2024-09 à 2025-06.csv");
    QTest::newRow("one day") << &bilan::bilanCsv << ""
                             << "" << june3 << june3 << "Bilan 2025-06-03.csv";
    QTest::newRow("only a start") << &bilan::bilanCsv << ""
                                  << "" << june3 << QDate() << "Bilan 2025-06-03.csv";
    QTest::newRow("dates swapped")
        << &bilan::bilanCsv << ""
        << "" << june27 << QDate(2025, 5, 1) << QString::fromUtf8("Bilan 2025-05 à 2025-06.csv");
    QTest::newRow("same month, another year")
        << &bilan::bilanCsv << ""
        << "" << QDate(2024, 6, 3) << june27 << QString::fromUtf8("Bilan 2024-06 à 2025-06.csv");
    QTest::newRow("characters a USB key refuses")
        << &bilan::bilanCsv << "6B/2 : \"jazz\"?"
        << "" << QDate() << QDate() << "Bilan 6B-2 - -jazz--.csv";
    QTest::newRow("spaces, tabs and a line break")
        << &bilan::bulletinPdf << ""
        << "  Léa\t\nMartin " << QDate() << QDate() << QString::fromUtf8("Bulletin Léa Martin.pdf");
    QTest::newRow("blank names") << &bilan::bilanCsv << "   "
                                 << "\t" << QDate() << QDate() << "Bilan.csv";
}

// Guards against a suggested name without its extension, with an empty part leaving a double
// space, a period written in the wrong order, or a '/' turning a class name into a folder.
void TestBilanNames::exportFileName() {
    QFETCH(const bilan::DocumentName*, kind);
    QFETCH(QString, className);
    QFETCH(QString, pupilName);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, name);
    QCOMPARE(bilan::exportFileName(*kind, className, pupilName, first, last), name);
}

void TestBilanNames::withExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");

    QTest::newRow("no extension") << "/tmp/classe-gui"
                                  << "/tmp/classe-gui.pdf";
    QTest::newRow("the extension") << "/tmp/bilan.pdf"
                                   << "/tmp/bilan.pdf";
    QTest::newRow("in capitals") << "/tmp/BILAN.PDF"
                                 << "/tmp/BILAN.PDF";
    QTest::newRow("a dot in a name") << "/tmp/lea.martin"
                                     << "/tmp/lea.martin.pdf";
    QTest::newRow("another extension") << "/tmp/bilan.txt"
                                       << "/tmp/bilan.txt.pdf";
    QTest::newRow("a final dot") << "/tmp/bilan."
                                 << "/tmp/bilan.pdf";
    QTest::newRow("the word alone") << "/tmp/pdf"
                                    << "/tmp/pdf.pdf";
}

// Guards against a file saved without the extension its program is found by, or given a
// second one when the teacher typed it.
void TestBilanNames::withExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QCOMPARE(bilan::withExtension(typed, "pdf"), path);
}

QTEST_GUILESS_MAIN(TestBilanNames)
#include "test_bilan_names.moc"
