// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportname.h"

#include <QTest>

// Lets QTest carry, in each data row, a pointer to one of bilan's document kinds.
Q_DECLARE_METATYPE(const bilan::DocumentName*)

class TestBilanNames : public QObject {
    Q_OBJECT
  private slots:
    void exportFileName_data();
    void exportFileName();
    void withExtension_data();
    void withExtension();
    void numberedFileName_data();
    void numberedFileName();
};

// An invalid QDate stands for an end of the period that was not given.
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
    // When both ends fall in one month, the period is written as that year and month, 2025-06. The
    // empty class and pupil names leave no doubled space.
    QTest::newRow("a month") << &bilan::bilanCsv << ""
                             << "" << june3 << june27 << "Bilan 2025-06.csv";
    QTest::newRow("a class") << &bilan::bilanPdf << "6B"
                             << "" << june3 << june27 << "Bilan 6B 2025-06.pdf";
    // When the ends fall in different months, both months are written, joined by "à".
    QTest::newRow("a class over a school year")
        << &bilan::bilanPdf << "5B"
        << "" << QDate(2025, 9, 1) << QDate(2026, 6, 30)
        << QString::fromUtf8("Bilan 5B 2025-09 à 2026-06.pdf");
    QTest::newRow("a workbook") << &bilan::bilanXlsx << "5B"
                                << "" << june3 << june27 << "Bilan 5B 2025-06.xlsx";
    // When neither date is valid, no period is written.
    QTest::newRow("a pupil, no period") << &bilan::bulletinPdf << "" << lea << QDate() << QDate()
                                        << QString::fromUtf8("Bulletin Léa Martin.pdf");
    QTest::newRow("class, pupil and a term")
        << &bilan::bulletinPdf << "6B" << lea << QDate(2025, 1, 6) << QDate(2025, 3, 28)
        << QString::fromUtf8("Bulletin 6B Léa Martin 2025-01 à 2025-03.pdf");
    QTest::newRow("a school year across new year")
        << &bilan::bilanCsv << ""
        << "" << QDate(2024, 9, 2) << june27 << QString::fromUtf8("Bilan 2024-09 à 2025-06.csv");
    // When both ends are the same day, the full date is written, not only its month.
    QTest::newRow("one day") << &bilan::bilanCsv << ""
                             << "" << june3 << june3 << "Bilan 2025-06-03.csv";
    // A missing end gives the same name as a one-day period that starts and ends on the start day.
    QTest::newRow("only a start") << &bilan::bilanCsv << ""
                                  << "" << june3 << QDate() << "Bilan 2025-06-03.csv";
    // Here the end, 1 May, comes before the start, 27 June; the name still writes the earlier
    // month first.
    QTest::newRow("dates swapped")
        << &bilan::bilanCsv << ""
        << "" << june27 << QDate(2025, 5, 1) << QString::fromUtf8("Bilan 2025-05 à 2025-06.csv");
    // The two months match but the years differ, so this still counts as two months.
    QTest::newRow("same month, another year")
        << &bilan::bilanCsv << ""
        << "" << QDate(2024, 6, 3) << june27 << QString::fromUtf8("Bilan 2024-06 à 2025-06.csv");
    // Each of '/', ':', '"' and '?' becomes '-', and spaces are kept: "6B/2 : \"jazz\"?" gives
    // "6B-2 - -jazz--".
    QTest::newRow("characters a USB key refuses")
        << &bilan::bilanCsv << "6B/2 : \"jazz\"?"
        << "" << QDate() << QDate() << "Bilan 6B-2 - -jazz--.csv";
    // A run of blanks, tabs and line breaks becomes one space, and the name is trimmed at both
    // ends.
    QTest::newRow("spaces, tabs and a line break")
        << &bilan::bulletinPdf << ""
        << "  Léa\t\nMartin " << QDate() << QDate() << QString::fromUtf8("Bulletin Léa Martin.pdf");
    // A name of blanks only counts as empty, so the name is just "Bilan.csv".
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
    // The kind is dereferenced, so every row must give a non-null pointer.
    QCOMPARE(bilan::exportFileName(*kind, className, pupilName, first, last), name);
}

void TestBilanNames::withExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");

    QTest::newRow("no extension") << "/tmp/classe-gui"
                                  << "/tmp/classe-gui.pdf";
    QTest::newRow("the extension") << "/tmp/bilan.pdf"
                                   << "/tmp/bilan.pdf";
    // An extension in capitals still counts as the wanted one.
    QTest::newRow("in capitals") << "/tmp/BILAN.PDF"
                                 << "/tmp/BILAN.PDF";
    // The text after a dot is kept as part of the name unless it is the wanted extension.
    QTest::newRow("a dot in a name") << "/tmp/lea.martin"
                                     << "/tmp/lea.martin.pdf";
    // Another extension is kept, and ".pdf" is added after it.
    QTest::newRow("another extension") << "/tmp/bilan.txt"
                                       << "/tmp/bilan.txt.pdf";
    // A final dot is not doubled before the extension.
    QTest::newRow("a final dot") << "/tmp/bilan."
                                 << "/tmp/bilan.pdf";
    // A name that equals the extension without its dot still gets ".pdf".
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

void TestBilanNames::numberedFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("numbered");

    // "é" takes two UTF-8 bytes but one UTF-16 unit, so counts in bytes and in characters differ.
    const QString e = QString::fromUtf8("é");
    const QString g = QString::fromUtf8("\U0001D11E"); // 𝄞: four bytes, two UTF-16 units
    QTest::newRow("its own name") << QString::fromUtf8("Bulletin Léa Martin.pdf") << 1
                                  << QString::fromUtf8("Bulletin Léa Martin.pdf");
    QTest::newRow("a copy") << QString::fromUtf8("Bulletin Léa Martin.pdf") << 2
                            << QString::fromUtf8("Bulletin Léa Martin (2).pdf");
    // "Bulletin " and ".pdf" hold 13 bytes: 236 more fit, and a number's 4 too.
    const QString fits = QStringLiteral("Bulletin ") + QString(236, u'a') + QStringLiteral(".pdf");
    QTest::newRow("236 bytes of name fit") << fits << 1 << fits;
    // chopped(4) drops ".pdf", so the number goes before the extension.
    QTest::newRow("236 bytes of name and a number fit")
        << fits << 2 << fits.chopped(4) + QStringLiteral(" (2).pdf");
    // 125 é make 263 bytes. Whole letters are dropped before the extension until 121 remain, which
    // is 255 bytes.
    QTest::newRow("two-byte letters cut whole")
        << QStringLiteral("Bulletin ") + e.repeated(125) + QStringLiteral(".pdf") << 1
        << QStringLiteral("Bulletin ") + e.repeated(121) + QStringLiteral(".pdf");
    // The number and the extension are kept whole, and only the name shrinks: 9 + 118×2 + 9 = 254
    // bytes.
    QTest::newRow("cut, and numbered")
        << QStringLiteral("Bulletin ") + e.repeated(125) + QStringLiteral(".pdf") << 12
        << QStringLiteral("Bulletin ") + e.repeated(118) + QStringLiteral(" (12).pdf");
    // 70 characters of 4 bytes give 294 bytes. 60 remain, 254 bytes, because 61 would make 258.
    QTest::newRow("four-byte characters cut whole")
        << QStringLiteral("Bulletin a") + g.repeated(70) + QStringLiteral(".pdf") << 1
        << QStringLiteral("Bulletin a") + g.repeated(60) + QStringLiteral(".pdf");
}

// Guards against a bulletin's name the system refuses as too long, a number or an extension
// cut away, or a character cut in half into bytes that are not UTF-8.
void TestBilanNames::numberedFileName() {
    QFETCH(QString, name);
    QFETCH(int, copy);
    QFETCH(QString, numbered);

    const QString made = bilan::numberedFileName(name, copy);
    QCOMPARE(made, numbered);
    // The limit is checked in UTF-8 bytes, not in characters.
    QVERIFY(made.toUtf8().size() <= bilan::fileNameBytes);
    // A UTF-8 round trip changes the string only when a surrogate pair was split.
    QVERIFY(QString::fromUtf8(made.toUtf8()) == made); // whole characters only
}

// Runs each private slot; QTest feeds every test the rows from the slot with the same name plus
// "_data".
QTEST_GUILESS_MAIN(TestBilanNames)
#include "test_bilan_names.moc"
