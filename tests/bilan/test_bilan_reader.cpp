/*
 * Feeds Windows-1252 byte arrays to bilan::ResultsReader under a chosen locale and compares a text
 * rendering of the outcome with the expected text. described() merges tallies and unread lines
 * into a map keyed by line number, so the comparison sees the file's lines in order, whatever
 * order the outcome lists them in. Each row of read_data() covers one trait of the format: clef
 * phrases, level texts, averages, dates under several locales, foreign or damaged lines, and line
 * ends. read() also checks that the outcome's unread count agrees with its list of unread lines.
 */
#include "resultsreader.h"
#include "windows1252.h"

#include <QTest>

#include <map>

namespace {

// Encodes the UTF-8 source text in the code page the rows give the reader, so accented letters
// reach it as single Windows-1252 bytes.
QByteArray cp1252(const char* utf8) {
    return results::toWindows1252(QString::fromUtf8(utf8));
}

// One line per line of the file: a tally as "line date time clef level counts average",
// a line the reader gave up on as "line ?".
QString described(const bilan::ReadOutcome& outcome) {
    // The map keeps lines sorted by number. A line number present as both a tally and an unread
    // line would show only the unread text, which is written last.
    std::map<int, QString> lines;
    for (const bilan::Tally& t : outcome.tallies) {
        lines[t.ligne] =
            QStringLiteral("%1 %2 c%3 n%4 %5/%6/%7 %8")
                .arg(t.ligne)
                .arg(t.moment().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(t.cle)
                .arg(t.niveau)
                .arg(t.questions)
                .arg(t.justes)
                .arg(t.fausses)
                .arg(t.graded() ? QString::number(t.note, 'g', QLocale::FloatingPointShortest)
                                : QStringLiteral("-"));
    }
    for (const bilan::UnreadLine& u : outcome.unread) {
        lines[u.ligne] = QStringLiteral("%1 ?").arg(u.ligne);
    }
    QStringList text;
    for (const auto& [ligne, line] : lines) {
        text << line;
    }
    return text.join(u'\n');
}

const QLocale french(QLocale::French, QLocale::France);
const QLocale american(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

// The part of a results line after its timestamp, with a decimal comma in the note; rows put a
// date and time before it.
const char* const rest = " Lecture de clés en clé de SOL Facile , Questions: 3, Justes: 20, "
                         "Fausses: 4, Note: 16,66";

} // namespace

class TestBilanReader : public QObject {
    Q_OBJECT
  private slots:
    void read_data();
    void read();
};

void TestBilanReader::read_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QByteArray header = cp1252("Résultat des tests\r\n");
    const QByteArray example = cp1252("14/12/2024 16:05:31") + cp1252(rest);

    QTest::newRow("the drill's example") << french << header + example + "\r\n"
                                         << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";

    // The position in this array is the clef number each phrase is expected to read as, from 0 to
    // 7.
    const char* const phrases[] = {"en clé de SOL ", "en clé d'UT3 ",        "en clé de FA4 ",
                                   "en clé d'UT2 ",  "en clé de FA3 ",       "en clé d'UT1 ",
                                   "en clé d'UT4 ",  "en système SOL et FA "};
    for (int cle = 0; cle < 8; ++cle) {
        QTest::newRow(phrases[cle])
            << french
            << cp1252("01/02/2025 09:00:00 Lecture de clés ") + cp1252(phrases[cle]) +
                   cp1252("Facile , Questions: 1, Justes: 8, Fausses: 0, Note: 20\r\n")
            << QStringLiteral("1 2025-02-01 09:00:00 c%1 n2 1/8/0 20").arg(cle);
    }
    // The five texts read as levels 1, 2, 3, 5 and 7, not as consecutive numbers. Two texts end in
    // a blank, which the row text then follows with " ,", so their lines carry two blanks before
    // the comma.
    const std::pair<const char*, int> levels[] = {{"Très facile", 1},
                                                  {"Facile", 2},
                                                  {"Difficulté moyenne ", 3},
                                                  {"Difficile ", 5},
                                                  {"Très difficile", 7}};
    for (const auto& [text, niveau] : levels) {
        QTest::newRow(text) << french
                            << cp1252("01/02/2025 09:00:00 Lecture de clés en clé d'UT4 ") +
                                   cp1252(text) +
                                   cp1252(" , Questions: 2, Justes: 12, Fausses: 4, Note: 15\r\n")
                            << QStringLiteral("1 2025-02-01 09:00:00 c6 n%1 2/12/4 15").arg(niveau);
    }
    // With a single blank after this level text, the line is not read at all.
    QTest::newRow("level text without its trailing blank")
        << french
        << cp1252("01/02/2025 09:00:00 Lecture de clés en clé d'UT4 Difficile , Questions: 2, "
                  "Justes: 12, Fausses: 4, Note: 15\r\n")
        << "1 ?";
    // The note is taken as written, 10,62 giving 10.62.
    QTest::newRow("average not summed digit by digit")
        << french
        << cp1252("01/02/2025 09:00:00 Lecture de clés en clé de SOL Facile , Questions: 4, "
                  "Justes: 17, Fausses: 15, Note: 10,62\r\n")
        << "1 2025-02-01 09:00:00 c0 n2 4/17/15 10.62";
    // "Pas de notation" in place of a note gives an ungraded tally, shown as "-".
    QTest::newRow("Pas de notation")
        << french
        << cp1252("14/12/2024 16:20:02 Lecture de clés en clé de FA4 Très facile , Questions: 1, "
                  "Justes: 0, Fausses: 0, Pas de notation\r\n")
        << "1 2024-12-14 16:20:02 c2 n1 1/0/0 -";
    // A midnight timestamp may be the date alone; the reader gives it 00:00:00.
    QTest::newRow("midnight: the date alone")
        << french << cp1252("15/12/2024") + cp1252(rest) + "\r\n"
        << "1 2024-12-15 00:00:00 c0 n2 3/20/4 16.66";

    // Lines as the drill writes them under each locale.
    QTest::newRow("fr_FR") << french << cp1252("04/12/2024 16:05:31") + cp1252(rest) + "\r\n"
                           << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
    // The American line also writes its note with a point, and 4 PM reads as hour 16.
    QTest::newRow("en_US, afternoon")
        << american
        << cp1252("12/4/24 4:05:31 PM") + cp1252(rest).replace("16,66", "16.66") + "\r\n"
        << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
    // 12 AM is hour 0; this line's note keeps its comma.
    QTest::newRow("en_US, just after midnight")
        << american << cp1252("12/4/24 12:00:07 AM") + cp1252(rest) + "\r\n"
        << "1 2024-12-04 00:00:07 c0 n2 3/20/4 16.66";
    QTest::newRow("de_DE") << german << cp1252("04.12.24 16:05:31") + cp1252(rest) + "\r\n"
                           << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("C, month name")
        << QLocale::c() << cp1252("4 Dec 2024 16:05:31") + cp1252(rest) + "\r\n"
        << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";

    // Locales whose digits the code page lacks: the drill writes ASCII digits in their order.
    QTest::newRow("ar_EG, in ASCII")
        << french
        << cp1252("04/12/2024 4:05:31 PM") + cp1252(rest).replace("16,66", "16.66") + "\r\n"
        << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("fa_IR, in ASCII")
        << french << cp1252("2024/12/04 16:05:31") + cp1252(rest) + "\r\n"
        << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";

    // A file from another machine, read under a French locale.
    QTest::newRow("ISO date") << french << cp1252("2024-12-04 16:05:31") + cp1252(rest) + "\r\n"
                              << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
    // Read alone, 01/02/24 would be day first under the French locale. The second line's 12/25 can
    // only be month first, so the whole file is read that way and the first line becomes 2
    // January.
    QTest::newRow("month first, told by its whole file")
        << french
        << cp1252("01/02/24 4:05:31 PM") + cp1252(rest) + "\r\n" + cp1252("12/25/24 9:00:00 AM") +
               cp1252(rest) + "\r\n"
        << "1 2024-01-02 16:05:31 c0 n2 3/20/4 16.66\n2 2024-12-25 09:00:00 c0 n2 3/20/4 16.66";

    // Traced line by line: the greeting (2), 31 February (4), hour 25 (5), an unknown clef (6),
    // trailing text (7) and a note of 25 (8) are unread. The header (1) and the empty line (9) are
    // neither tallies nor unread lines.
    QTest::newRow("foreign lines")
        << french
        << header + cp1252("Bonjour\r\n") + example + "\r\n" + cp1252("31/02/2024 10:00:00") +
               cp1252(rest) + "\r\n" + cp1252("14/12/2024 25:00:00") + cp1252(rest) + "\r\n" +
               cp1252("14/12/2024 16:05:31 Lecture de clés en clé de RE Facile , Questions: 3, "
                      "Justes: 20, Fausses: 4, Note: 16,66\r\n") +
               example + "x\r\n" + cp1252("14/12/2024 16:05:31") +
               cp1252(rest).replace("16,66", "25") + "\r\n" + "\r\n" + example + "\r\n"
        << "2 ?\n3 2024-12-14 16:05:31 c0 n2 3/20/4 16.66\n4 ?\n5 ?\n6 ?\n7 ?\n8 ?\n"
           "10 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";

    QTest::newRow("CR, LF and CR LF ends")
        << french << header.chopped(2) + "\r" + example + "\n" + example + "\r\n\n" + example + "\r"
        << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66\n3 2024-12-14 16:05:31 c0 n2 3/20/4 "
           "16.66\n5 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
    // A last line with no line end is still read.
    QTest::newRow("last line without its end")
        << french << header + example << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
    // A line cut after 70 bytes is counted as unread, not dropped.
    QTest::newRow("truncated last line") << french << header + example + "\r\n" + example.left(70)
                                         << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66\n3 ?";
}

// Guards against a results line read wrong or dropped without being counted.
void TestBilanReader::read() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    bilan::ResultsReader reader(locale);
    bilan::ReadOutcome outcome;
    reader.read(content, 0, outcome);
    QCOMPARE(described(outcome), expected);
    // The unread count must match the list, so no line is dropped without being counted.
    QCOMPARE(outcome.unreadCount, static_cast<int>(outcome.unread.size()));
}

QTEST_GUILESS_MAIN(TestBilanReader)
#include "test_bilan_reader.moc"
