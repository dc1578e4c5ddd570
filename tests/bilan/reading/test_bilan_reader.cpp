// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvexport.h"
#include "dateform.h"
#include "resultline.h"
#include "resultsreader.h"
#include "snapshot.h"
#include "source.h"
#include "tallytext.h"
#include "windows1252.h"

#include <QTemporaryDir>

#include <QTest>

#include <map>

namespace {

QByteArray cp1252(const char* utf8) {
    return results::toWindows1252(QString::fromUtf8(utf8));
}

// One line per line of the file: a tally as "line date time clef level counts average",
// a line the reader gave up on as "line ?".
QString described(const bilan::ReadOutcome& outcome) {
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

const char* const rest = " Lecture de clés en clé de SOL Facile , Questions: 3, Justes: 20, "
                         "Fausses: 4, Note: 16,66";

// A file as the drill writes it under `locale`, one line per moment.
QByteArray drillFile(const QLocale& locale, const std::vector<QDateTime>& moments) {
    QByteArray file = results::toWindows1252(QString::fromUtf8(results::headerText)) + "\r\n";
    drill::Etat etat;
    etat.questions = 2;
    etat.justes = 15;
    etat.fausses = 1;
    etat.moyenne = 18.75;
    for (const QDateTime& moment : moments) {
        file += results::toWindows1252(
                    results::resultLine(etat, QStringLiteral("Facile"), locale, moment)) +
                "\r\n";
    }
    return file;
}

// "yyyy-MM-dd HH:mm:ss" of each tally, in the file's order.
QStringList moments(const bilan::ReadOutcome& outcome) {
    QStringList text;
    for (const bilan::Tally& t : outcome.tallies) {
        text << bilan::isoMoment(t);
    }
    return text;
}

QStringList moments(const bilan::SourceReading& reading) {
    QStringList text;
    for (std::size_t i = 0; i < reading.tallies.size(); ++i) {
        text << bilan::isoMoment(reading.tallies[i]);
    }
    return text;
}

// `file`, named in `folder`, opened for writing and holding `bytes` on disk.
bool startFile(QFile& file, const QTemporaryDir& folder, const QByteArray& bytes) {
    file.setFileName(folder.filePath(QStringLiteral("results.txt")));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bilan::ReadOutcome readInFrench(const QByteArray& content, int pickedForm = -1) {
    bilan::ResultsReader reader(french, pickedForm);
    bilan::ReadOutcome outcome;
    reader.read(content, 0, outcome);
    return outcome;
}

} // namespace

class TestBilanReader : public QObject {
    Q_OBJECT
  private slots:
    void read_data();
    void read();
    void everyLocale_data();
    void everyLocale();
    void formToldByWholeFile_data();
    void formToldByWholeFile();
    void ambiguousFile();
    void laterLinesReadAgain();
    void clocksGoingForward();
    void impossibleDates_data();
    void impossibleDates();
    void lineWrittenInTwoSteps_data();
    void lineWrittenInTwoSteps();
    void manyFiles_data();
    void manyFiles();
};

void TestBilanReader::read_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QByteArray header = cp1252("Résultat des tests\r\n");
    const QByteArray example = cp1252("14/12/2024 16:05:31") + cp1252(rest);

    QTest::newRow("the drill's example") << french << header + example + "\r\n"
                                         << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";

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
    QTest::newRow("level text without its trailing blank")
        << french
        << cp1252("01/02/2025 09:00:00 Lecture de clés en clé d'UT4 Difficile , Questions: 2, "
                  "Justes: 12, Fausses: 4, Note: 15\r\n")
        << "1 ?";
    QTest::newRow("average not summed digit by digit")
        << french
        << cp1252("01/02/2025 09:00:00 Lecture de clés en clé de SOL Facile , Questions: 4, "
                  "Justes: 17, Fausses: 15, Note: 10,62\r\n")
        << "1 2025-02-01 09:00:00 c0 n2 4/17/15 10.62";
    QTest::newRow("Pas de notation")
        << french
        << cp1252("14/12/2024 16:20:02 Lecture de clés en clé de FA4 Très facile , Questions: 1, "
                  "Justes: 0, Fausses: 0, Pas de notation\r\n")
        << "1 2024-12-14 16:20:02 c2 n1 1/0/0 -";
    QTest::newRow("midnight: the date alone")
        << french << cp1252("15/12/2024") + cp1252(rest) + "\r\n"
        << "1 2024-12-15 00:00:00 c0 n2 3/20/4 16.66";

    // Lines as the drill writes them under each locale.
    QTest::newRow("fr_FR") << french << cp1252("04/12/2024 16:05:31") + cp1252(rest) + "\r\n"
                           << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("en_US, afternoon")
        << american
        << cp1252("12/4/24 4:05:31 PM") + cp1252(rest).replace("16,66", "16.66") + "\r\n"
        << "1 2024-12-04 16:05:31 c0 n2 3/20/4 16.66";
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
    QTest::newRow("month first, told by its whole file")
        << french
        << cp1252("01/02/24 4:05:31 PM") + cp1252(rest) + "\r\n" + cp1252("12/25/24 9:00:00 AM") +
               cp1252(rest) + "\r\n"
        << "1 2024-01-02 16:05:31 c0 n2 3/20/4 16.66\n2 2024-12-25 09:00:00 c0 n2 3/20/4 16.66";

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

    QByteArray undated;
    QStringList unreadLines;
    for (int i = 1; i <= 1100; ++i) { // past the point where forms that missed lines are dropped
        undated += cp1252("14/12/2024 16:05:31x") + cp1252(rest) + "\r\n";
        unreadLines << QStringLiteral("%1 ?").arg(i);
    }
    QTest::newRow("many lines no form reads") << french << undated << unreadLines.join(u'\n');
    QTest::newRow("UTF-8 byte order mark before the header")
        << french << "\xEF\xBB\xBF" + header + example + "\r\n"
        << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("CR, LF and CR LF ends")
        << french << header.chopped(2) + "\r" + example + "\n" + example + "\r\n\n" + example + "\r"
        << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66\n3 2024-12-14 16:05:31 c0 n2 3/20/4 "
           "16.66\n5 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("last line without its end")
        << french << header + example << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("truncated last line, still being written")
        << french << header + example + "\r\n" + example.left(70)
        << "2 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
    QTest::newRow("truncated line before the last")
        << french << header + example.left(70) + "\r\n" + example + "\r\n"
        << "2 ?\n3 2024-12-14 16:05:31 c0 n2 3/20/4 16.66";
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
    QCOMPARE(outcome.unreadCount, static_cast<int>(outcome.unread.size()));
}

void TestBilanReader::everyLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    locales << QLocale::c();
    for (const QLocale& locale : locales) {
        QTest::newRow(qPrintable(locale.bcp47Name())) << locale;
    }
    qInfo("%lld locales, %zu forms", static_cast<long long>(locales.size()),
          bilan::allDateForms().size());
}

// Guards against a line the drill writes under some locale that a French view reads with
// another date, or not at all: a one-digit minute, a two-digit year taken for a day, a
// day taken for a month, an hour after noon, a line logged at midnight.
void TestBilanReader::everyLocale() {
    QFETCH(QLocale, locale);
    const std::vector<QDateTime> written = {
        {QDate(2026, 1, 5), QTime(9, 3, 7)},      {QDate(2026, 1, 17), QTime(0, 0)},
        {QDate(2026, 3, 28), QTime(16, 45, 59)},  {QDate(2027, 11, 2), QTime(12, 0, 1)},
        {QDate(2027, 12, 31), QTime(23, 59, 59)},
    };
    QStringList expected;
    for (const QDateTime& moment : written) {
        expected << moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    const QByteArray file = drillFile(locale, written);
    const bilan::ReadOutcome outcome = readInFrench(file);
    QVERIFY2(outcome.unread.empty(), qPrintable(results::fromWindows1252(file)));
    QCOMPARE(moments(outcome), expected);
    QVERIFY(outcome.dateChoices.empty());
}

void TestBilanReader::formToldByWholeFile_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QList<QDate>>("days");

    QList<QDate> early; // 240 lines on January's first twelve days, then the 13th
    for (int i = 0; i < 240; ++i) {
        early << QDate(2026, 1, 1 + i / 20);
    }
    early << QDate(2026, 1, 13);
    QTest::newRow("en_US, the first 240 days at most the 12th") << american << early;

    QList<QDate> months; // never past the 12th, yet month after month
    for (int month = 1; month <= 4; ++month) {
        for (int day = 1; day <= 12; day += 3) {
            months << QDate(2026, month, day);
        }
    }
    QTest::newRow("en_US, no day past the 12th") << american << months;
    QTest::newRow("en_GB, no day past the 12th")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << months;
    QTest::newRow("eu_ES, year first in two digits")
        << QLocale(QLocale::Basque, QLocale::Spain)
        << QList<QDate>{QDate(2026, 1, 17), QDate(2026, 5, 3), QDate(2027, 2, 1)};
}

// Guards against a file's form chosen from its first lines alone, when both day first and
// month first, or year first and year last, read them: only its dates as a whole, which run
// forward, tell.
void TestBilanReader::formToldByWholeFile() {
    QFETCH(QLocale, locale);
    QFETCH(QList<QDate>, days);
    std::vector<QDateTime> written;
    QStringList expected;
    for (const QDate& day : days) {
        written.emplace_back(day, QTime(15, 30, 0));
        expected << written.back().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    const bilan::ReadOutcome outcome = readInFrench(drillFile(locale, written));
    QCOMPARE(moments(outcome), expected);
    QVERIFY(outcome.dateChoices.empty());
}

// Guards against a file whose dates read as well day first as month first being read one
// way without a word: the view is told both, and the teacher's pick is the one read, until
// the file's lines tell otherwise.
void TestBilanReader::ambiguousFile() {
    const QByteArray file =
        drillFile(american, {{QDate(2026, 2, 1), QTime(10, 0)}, {QDate(2026, 3, 1), QTime(9, 0)}});
    const bilan::ReadOutcome outcome = readInFrench(file);
    QCOMPARE(outcome.dateChoices.size(), std::size_t{2});
    QStringList orders;
    for (const bilan::DateChoice& choice : outcome.dateChoices) {
        orders << choice.order;
    }
    QCOMPARE(orders, (QStringList{QString::fromUtf8("jour/mois/année"),
                                  QString::fromUtf8("mois/jour/année")}));
    QCOMPARE(outcome.dateChoices[0].example,
             QString::fromUtf8("«\u202f2/1/26 10:00:00 AM\u202f» est le 2 janvier 2026"));
    QCOMPARE(outcome.dateChoices[1].example,
             QString::fromUtf8("«\u202f2/1/26 10:00:00 AM\u202f» est le 1er février 2026"));
    QCOMPARE(moments(outcome), (QStringList{"2026-01-02 10:00:00", "2026-01-03 09:00:00"}));

    const bilan::ReadOutcome picked = readInFrench(file, outcome.dateChoices[1].form);
    QCOMPARE(moments(picked), (QStringList{"2026-02-01 10:00:00", "2026-03-01 09:00:00"}));
    QCOMPARE(picked.dateChoices.front().form, outcome.dateChoices[1].form);

    // A pick settles a tie only: a later day past the 12th outweighs it.
    const bilan::ReadOutcome outweighed = readInFrench(
        drillFile(american, {{QDate(2026, 2, 1), QTime(10, 0)}, {QDate(2026, 3, 14), QTime(9, 0)}}),
        outcome.dateChoices[0].form);
    QCOMPARE(moments(outweighed), (QStringList{"2026-02-01 10:00:00", "2026-03-14 09:00:00"}));
    QVERIFY(outweighed.dateChoices.empty());
}

// Guards against an open view that keeps the lines it first read day for month when lines
// added later show the file's dates are month first.
void TestBilanReader::laterLinesReadAgain() {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("results.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray content = drillFile(american, {{QDate(2026, 2, 1), QTime(10, 0)},
                                                    {QDate(2026, 3, 1), QTime(9, 0)},
                                                    {QDate(2026, 3, 14), QTime(9, 0)}});
    const qsizetype third = content.lastIndexOf("\r\n", content.size() - 3) + 2;
    file.write(content.first(third));
    file.flush();
    bilan::Source source(file.fileName(), 0, french);
    source.load();
    QCOMPARE(moments(*source.reading()),
             (QStringList{"2026-01-02 10:00:00", "2026-01-03 09:00:00"}));
    file.write(content.sliced(third));
    file.flush();
    source.load();
    QCOMPARE(moments(*source.reading()),
             (QStringList{"2026-02-01 10:00:00", "2026-03-01 09:00:00", "2026-03-14 09:00:00"}));
    QVERIFY(source.reading()->dateChoices.empty());
}

// Guards against a line logged in the hour clocks skip (run with TZ=Europe/Paris) that loses
// its date and time on the way out, as a moment that does not exist in local time.
void TestBilanReader::clocksGoingForward() {
    const bilan::ReadOutcome outcome =
        readInFrench(cp1252("31/03/2024 02:30:00") + cp1252(rest) + "\r\n");
    QCOMPARE(moments(outcome), QStringList{"2024-03-31 02:30:00"});
    auto reading = std::make_shared<bilan::SourceReading>();
    reading->tallies = reading->tallies.appended(outcome.tallies);
    bilan::Snapshot snapshot;
    snapshot.sources.push_back(reading);
    snapshot.labels = QStringList{QStringLiteral("a")};
    snapshot.pupils = QStringList{QStringLiteral("p")};
    snapshot.pupilOfSource = {0};
    const QByteArray csv = bilan::csvBytes(snapshot, snapshot.all(), french);
    QVERIFY2(csv.contains("\r\n2024-03-31;02:30:00;p;a;"), csv.constData());
}

void TestBilanReader::impossibleDates_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QDateTime>("written"); // the file's last modification
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("choices");

    const QDateTime january(QDate(2026, 1, 10), QTime(19, 5));
    QTest::newRow("day first would be after the file was written")
        << QByteArray("1/10/26 7:01:00 PM") << january << "2026-01-10 19:01:00" << 0;
    QTest::newRow("month first would be after it, year first (2010) still fits")
        << QByteArray("10/1/26 7:01:00 PM") << january << "2026-01-10 19:01:00" << 2;
    QTest::newRow("both before it: the teacher is asked")
        << QByteArray("1/10/26 7:01:00 PM") << QDateTime(QDate(2026, 12, 17), QTime(12, 0))
        << "2026-10-01 19:01:00" << 2;
    QTest::newRow("a day's room for a writer in another time zone")
        << QByteArray("1/10/26 7:01:00 PM") << QDateTime(QDate(2026, 9, 30), QTime(22, 0))
        << "2026-10-01 19:01:00" << 2;
    QTest::newRow("a 24-hour time that twelve-hour forms cannot read")
        << QByteArray("1/10/26 19:01:00") << january << "2026-01-10 19:01:00" << 0;
    QTest::newRow("year first, the only reading before it")
        << QByteArray("13/10/26 7:01:00 PM") << january << "2013-10-26 19:01:00" << 0;
    QTest::newRow("every reading after it: still read")
        << QByteArray("13/10/2026 19:01:00") << january << "2026-10-13 19:01:00" << 0;
}

// Guards against a file's dates read in a form that puts them after the file was last
// written, or that reads a clock the file does not use, when another form fits: the
// ambiguity is then no question for the teacher.
void TestBilanReader::impossibleDates() {
    QFETCH(QByteArray, date);
    QFETCH(QDateTime, written);
    QFETCH(QString, expected);
    QFETCH(int, choices);
    QTemporaryDir folder;
    QFile file;
    // Flushed: else the write at closing would come after the time set.
    QVERIFY(
        startFile(file, folder, cp1252("Résultat des tests\r\n") + date + cp1252(rest) + "\r\n"));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    bilan::Source source(file.fileName(), 0, french);
    source.load();
    QCOMPARE(moments(*source.reading()), QStringList{expected});
    QCOMPARE(static_cast<int>(source.reading()->dateChoices.size()), choices);
}

void TestBilanReader::lineWrittenInTwoSteps_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("tallies");
    QTest::addColumn<int>("unread");

    const QByteArray tally = cp1252("15/12/2024 08:00:00") + cp1252(rest);
    QTest::newRow("cut in its date") << tally << 8 << 2 << 0;
    QTest::newRow("cut in its words") << tally << 40 << 2 << 0;
    QTest::newRow("cut after its blank") << tally << 20 << 2 << 0;
    QTest::newRow("no tally once whole") << QByteArray("Bonjour de la salle 12") << 7 << 1 << 1;
}

// Guards against a line the drill is still writing counted as unread in the live view or in
// an export, or never read once its end comes.
void TestBilanReader::lineWrittenInTwoSteps() {
    QFETCH(QByteArray, line);
    QFETCH(int, cut);
    QFETCH(int, tallies);
    QFETCH(int, unread);
    QTemporaryDir folder;
    QFile file;
    QVERIFY(startFile(file, folder,
                      cp1252("Résultat des tests\r\n14/12/2024 16:05:31") + cp1252(rest) + "\r\n" +
                          line.left(cut)));
    bilan::Source source(file.fileName(), 0, french);
    source.load();
    QCOMPARE(source.reading()->tallies.size(), std::size_t{1});
    QCOMPARE(source.reading()->unreadCount, 0);
    file.write(line.sliced(cut) + "\r\n");
    QVERIFY(file.flush());
    QVERIFY(source.load());
    QCOMPARE(static_cast<int>(source.reading()->tallies.size()), tallies);
    QCOMPARE(source.reading()->unreadCount, unread);
    QCOMPARE(source.reading()->unread->size(), static_cast<std::size_t>(unread));
}

void TestBilanReader::manyFiles_data() {
    QTest::addColumn<quint32>("number");
    QTest::addColumn<quint32>("renumbered");

    QTest::newRow("the first file") << quint32{0} << quint32{1};
    QTest::newRow("the last a 16-bit number holds") << quint32{65'535} << quint32{65'536};
    QTest::newRow("past 16 bits") << quint32{70'000} << quint32{3};
    QTest::newRow("a class folder's most") << quint32{1'000'000} << quint32{999'999};
}

// Guards against a file's number cut to 16 bits, which gives the lines of the 65,537th file
// open to the first one.
void TestBilanReader::manyFiles() {
    QFETCH(quint32, number);
    QFETCH(quint32, renumbered);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("results.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        drillFile(french, {{QDate(2026, 2, 1), QTime(10, 0)}, {QDate(2026, 3, 1), QTime(9, 0)}}));
    file.close();
    bilan::Source source(file.fileName(), number, french);
    source.load();
    const auto numbers = [&] {
        QList<quint32> all;
        const bilan::TallyList& tallies = source.reading()->tallies;
        for (std::size_t i = 0; i < tallies.size(); ++i) {
            all << tallies[i].source;
        }
        return all;
    };
    QCOMPARE(numbers(), (QList<quint32>{number, number}));
    source.renumber(renumbered);
    QCOMPARE(numbers(), (QList<quint32>{renumbered, renumbered}));
}

QTEST_GUILESS_MAIN(TestBilanReader)
#include "test_bilan_reader.moc"
