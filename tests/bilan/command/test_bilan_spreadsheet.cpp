// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <clocale>

namespace {

// One tally line of each kind: graded with a decimal average, and not graded.
const char* const fixture =
    "R\xe9sultat des tests\r\n"
    "14/12/2024 16:05:31 Lecture de cl\xe9s en cl\xe9 de SOL Facile , Questions: 3, Justes: 20, "
    "Fausses: 4, Note: 16,66\r\n"
    "14/12/2024 16:20:02 Lecture de cl\xe9s en cl\xe9 de FA4 Tr\xe8s facile , Questions: 1, "
    "Justes: 0, Fausses: 0, Pas de notation\r\n";

// What LibreOffice's CSV import dialog starts with: tab, comma and semicolon all ticked, '"'
// around text, UTF-8, French, quoted fields not forced to text, special numbers not detected.
const QString defaultCsvImport = QStringLiteral("CSV:9/44/59,34,76,1,,1036,false,false");

QByteArray run(const QString& program, const QStringList& arguments,
               const QString& locale = QStringLiteral("fr_FR.UTF-8")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return "failed: " + process.readAllStandardError();
    }
    return process.readAllStandardOutput();
}

// The cells of sheet `sheet` (from 0) of a flat OpenDocument spreadsheet, one row per line, each
// cell as "type:value" ("date:2024-12-14", "float:83.3", "string:Facile"), empty cells empty.
QStringList cellsOf(const QByteArray& fods, int sheet) {
    QStringList rows;
    QStringList row;
    QXmlStreamReader xml(fods);
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"table" && sheet-- == 0) {
            break;
        }
        if (sheet > 0) {
            continue;
        }
        if (xml.isEndElement() && xml.name() == u"table-row") {
            while (!row.isEmpty() && row.back().isEmpty()) {
                row.removeLast();
            }
            rows << row.join(u'|');
            row.clear();
        }
        if (!xml.isStartElement() || xml.name() != u"table-cell") {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        const QString type = a.value(office, QStringLiteral("value-type")).toString();
        QString value =
            type == u"date"    ? a.value(office, QStringLiteral("date-value")).toString()
            : type == u"float" ? a.value(office, QStringLiteral("value")).toString()
            : type.isEmpty()
                ? QString()
                : xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        const QString cell = type.isEmpty() ? QString() : type + u':' + value;
        const int repeated =
            std::max(1, a.value(table, QStringLiteral("number-columns-repeated")).toInt());
        for (int i = 0; i < std::min(repeated, 16); ++i) {
            row << cell;
        }
    }
    while (!rows.isEmpty() && rows.back().isEmpty()) {
        rows.removeLast();
    }
    return rows;
}

} // namespace

class TestBilanSpreadsheet : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void xlsxCells_data();
    void xlsxCells();
    void xlsxWellFormed();
    void readBack_data();
    void readBack();

  private:
    QByteArray convertedToFods(const QString& file, const QString& filter);

    QTemporaryDir folder_;
    QString input_;
    // Each file as LibreOffice converted it with a filter, once for all the rows that read it:
    // its start-up is most of the test's time.
    QHash<QString, QByteArray> converted_;
};

void TestBilanSpreadsheet::initTestCase() {
    QVERIFY(folder_.isValid());
    input_ = folder_.filePath(QStringLiteral("poste.txt"));
    QFile file(input_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(fixture) > 0);
    file.close();
    const QStringList arguments{QStringLiteral("--csv"), folder_.filePath(QStringLiteral("b.csv")),
                                QStringLiteral("--xlsx"),
                                folder_.filePath(QStringLiteral("b.xlsx")), input_};
    QCOMPARE(run(QStringLiteral(BILAN_PROGRAM), arguments), QByteArray());
}

void TestBilanSpreadsheet::xlsxCells_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"fr_FR.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        QTest::newRow(locale) << QString::fromLatin1(locale);
    }
}

// Guards against a workbook whose dates, counts or percentages are text, whose date shows in an
// American form, or whose numbers take the decimal comma of the C library's locale (which
// LibreOffice reads as 00:00:00 and cut decimals).
void TestBilanSpreadsheet::xlsxCells() {
    QFETCH(QString, locale);
    QVERIFY2(std::setlocale(LC_ALL, qPrintable(locale)) != nullptr,
             qPrintable(QStringLiteral("no C library locale %1: localedef makes it "
                                       "(./build.sh test does)")
                            .arg(locale)));
    std::setlocale(LC_ALL, "C");
    const QString workbook = folder_.filePath(locale + QStringLiteral(".xlsx"));
    QCOMPARE(
        run(QStringLiteral(BILAN_PROGRAM), {QStringLiteral("--xlsx"), workbook, input_}, locale),
        QByteArray());
    const QByteArray sheet = run(QStringLiteral(UNZIP),
                                 {QStringLiteral("-p"), workbook, QStringLiteral("xl/workbook.xml"),
                                  QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY2(sheet.contains("<sheet name=\"Séances\""), sheet.constData());
    // Row 2: the date as a day number (2024-12-14 16:05:31) in the date style 2, text as
    // strings (t="inlineStr": the pupil, the file, the clef, the level), numbers without a type.
    QVERIFY2(sheet.contains("<c r=\"A2\" s=\"2\"><v>45640.67049768518</v></c>"
                            "<c r=\"B2\" t=\"inlineStr\">"),
             sheet.constData());
    QVERIFY(sheet.contains("<c r=\"F2\" s=\"3\"><v>3</v></c>"));
    QVERIFY(sheet.contains("<c r=\"I2\" s=\"4\"><v>83.33333333333333</v></c>"
                           "<c r=\"J2\" s=\"5\"><v>16.66</v></c>"));
    QVERIFY(sheet.contains("state=\"frozen\""));
    QVERIFY(sheet.contains("<autoFilter ref=\"A1:J3\"/>"));
    // Column widths are numbers too: the date column is 19 characters and a margin of 2.
    QVERIFY2(sheet.contains("<col min=\"1\" max=\"1\" width=\"21.7109375\""), sheet.constData());
    const QByteArray styles = run(
        QStringLiteral(UNZIP), {QStringLiteral("-p"), workbook, QStringLiteral("xl/styles.xml")});
    QVERIFY2(styles.contains("formatCode=\"dd/mm/yyyy hh:mm:ss\""), styles.constData());
    // Counts grouped by thousands and averages to two decimals, as numbers all the same.
    QVERIFY(styles.contains("formatCode=\"#,##0\""));
    QVERIFY(styles.contains("formatCode=\"0.00\""));
}

// Guards against a workbook that a strict XML reader refuses: names of files holding control
// characters or U+FFFE, which XML cannot carry even escaped.
void TestBilanSpreadsheet::xlsxWellFormed() {
    const QString name = QString::fromUtf8("L\x01\x1b\x0b\xef\xbf\xbe"
                                           "a.txt");
    QVERIFY(QFile::copy(input_, folder_.filePath(name)));
    const QString workbook = folder_.filePath(QStringLiteral("names.xlsx"));
    QCOMPARE(run(QStringLiteral(BILAN_PROGRAM),
                 {QStringLiteral("--xlsx"), workbook, folder_.filePath(name)}),
             QByteArray());
    const QString unpacked = folder_.filePath(QStringLiteral("names"));
    run(QStringLiteral(UNZIP), {QStringLiteral("-q"), QStringLiteral("-d"), unpacked, workbook});
    QStringList parts;
    for (QDirIterator it(unpacked, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        parts << it.next();
    }
    QVERIFY(parts.contains(unpacked + QStringLiteral("/xl/worksheets/sheet1.xml")));
    QVERIFY(parts.contains(unpacked + QStringLiteral("/[Content_Types].xml")));
    for (const QString& part : parts) {
        QFile file(part);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
        }
        QVERIFY2(!xml.hasError(), qPrintable(part + QStringLiteral(": ") + xml.errorString()));
    }
    const QByteArray sheet =
        run(QStringLiteral(UNZIP),
            {QStringLiteral("-p"), workbook, QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY2(sheet.contains("<t>L\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
                            "a</t>"),
             sheet.constData());
}

void TestBilanSpreadsheet::readBack_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("CSV through the import dialog's defaults")
        << "b.csv" << defaultCsvImport << 0
        << QStringList{"string:Date|string:Heure|string:Élève|string:Fichier|string:Clé|string:"
                       "Niveau|string:Exercices|"
                       "string:Justes|string:Fausses|string:% justes|string:Moyenne",
                       "date:2024-12-14|string:16:05:31|string:poste|string:poste.txt|string:Clé "
                       "de SOL|string:Facile|"
                       "float:3|float:20|float:4|float:83.3|float:16.66",
                       "date:2024-12-14|string:16:20:02|string:poste|string:poste.txt|string:Clé "
                       "de FA|string:Très "
                       "facile|float:1|float:0|float:0"};
    QTest::newRow("workbook")
        << "b.xlsx" << QString() << 0
        << QStringList{
               "string:Date|string:Élève|string:Fichier|string:Clé|string:Niveau|string:Exercices|"
               "string:Justes|string:Fausses|string:% justes|string:Moyenne",
               "date:2024-12-14T16:05:31|string:poste|string:poste.txt|string:Clé de "
               "SOL|string:Facile|"
               "float:3|float:20|float:4|float:83.3333333333333|float:16.66",
               "date:2024-12-14T16:20:02|string:poste|string:poste.txt|string:Clé de "
               "FA|string:Très facile|"
               "float:1|float:0|float:0"};
    // The one pupil's row: 4 exercises on one day, the last in FA, no note named in FA yet;
    // 20 notes right of 24 at the start, at the end and in SOL; no change, as the start and the
    // end are the same day. The clefs named as the filter names them.
    QTest::newRow("workbook, sheet « Classe »")
        << "b.xlsx" << QString() << 1
        << QStringList{"string:Élève|string:Exercices|string:Séances|string:Dernière "
                       "séance|string:Clé|string:Niveau atteint|string:Début|string:Fin|string:"
                       "Écart|string:Clé de SOL|string:Clé d'UT3|string:Clé de FA|string:Clé "
                       "d'UT2|string:Clé de FA3|string:Clé d'UT1|string:Clé d'UT4|string:Système "
                       "SOL et FA",
                       "string:poste|float:4|float:1|date:2024-12-14|string:Clé de FA|string:pas "
                       "encore de notes|float:83.3333333333333|float:83.3333333333333||float:83."
                       "3333333333333"};
}

// Guards against exports that a spreadsheet reads with split or textual numbers and dates
// as text, as LibreOffice does on opening them.
void TestBilanSpreadsheet::readBack() {
    QFETCH(QString, file);
    QFETCH(QString, filter);
    QFETCH(int, sheet);
    QFETCH(QStringList, expected);

    const QString key = file + u'|' + filter;
    if (!converted_.contains(key)) {
        converted_.insert(key, convertedToFods(file, filter));
    }
    QVERIFY2(!converted_.value(key).isEmpty(), qPrintable(file + QStringLiteral(" not converted")));
    QCOMPARE(cellsOf(converted_.value(key), sheet), expected);
}

QByteArray TestBilanSpreadsheet::convertedToFods(const QString& file, const QString& filter) {
    const QString converted = folder_.filePath(QStringLiteral("converted"));
    QStringList arguments{QStringLiteral("-env:UserInstallation=file://") +
                              folder_.filePath(QStringLiteral("lo")),
                          QStringLiteral("--headless"),
                          QStringLiteral("--convert-to"),
                          QStringLiteral("fods"),
                          QStringLiteral("--outdir"),
                          converted};
    if (!filter.isEmpty()) {
        arguments << QStringLiteral("--infilter=") + filter;
    }
    arguments << folder_.filePath(file);
    run(QStringLiteral(SOFFICE), arguments);
    QFile fods(converted + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".fods"));
    // Empty when LibreOffice made nothing.
    return fods.open(QIODevice::ReadOnly) ? fods.readAll() : QByteArray();
}

QTEST_GUILESS_MAIN(TestBilanSpreadsheet)
#include "test_bilan_spreadsheet.moc"
