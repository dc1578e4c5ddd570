// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultline.h"

#include "nombres.h"
#include "tables.h"
#include "timestamp.h"
#include "windows1252.h"

#include <QTest>

namespace {

// French for France, the locale of most rows: it gives day/month/year with slashes, a 24-hour
// clock and a decimal comma in the note.
const QLocale french(QLocale::French, QLocale::France);
// One fixed day, so every French expected line starts with "14/12/2024"; everyLocaleWritable
// declares its own day for each month instead.
const QDate day(2024, 12, 14);

// Fills the clef index, the counts and the average of a drill::Etat; its other fields stay as its
// default construction leaves them.
drill::Etat tally(int cle, int questions, int justes, int fausses, long double moyenne) {
    drill::Etat etat;
    etat.cle = cle;
    etat.questions = questions;
    etat.justes = justes;
    etat.fausses = fausses;
    // The expected note texts are what resultLine makes of this rounded value. SANS_MOYENNE also
    // passes through here, and those rows still expect "Pas de notation".
    etat.moyenne = drill::arrondi40(moyenne); // as the drill stores it
    return etat;
}

// The text that `format` quotes: the only letters a date or time may show besides its fields.
QString quotedText(const QString& format) {
    // Splitting on the apostrophe puts the quoted runs at odd indexes: "h 'h' mm" splits into "h
    // ", "h", " mm". An escaped '' yields an empty part and adds nothing.
    const QStringList parts = format.split(u'\'');
    QString quoted;
    // With no apostrophe the list has a single part, so the loop never runs and the result is
    // empty.
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        quoted += parts[i];
    }
    return quoted;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a drill::Etat in a data row.
Q_DECLARE_METATYPE(drill::Etat)

class TestResultsLine : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs line once for each row that line_data adds, pairing the two by the _data suffix.
    void line_data();
    void line();
    void everyLocaleWritable();
};

void TestResultsLine::line_data() {
    // Column names and types must match the QFETCH calls in line(); a mismatch fails at run time,
    // not at compile time.
    QTest::addColumn<drill::Etat>("etat");
    QTest::addColumn<QString>("niveau");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");

    // Most rows share this time, so only the tally, level or locale differs between them.
    const QDateTime afternoon(day, QTime(16, 5, 31));
    const auto u = [](const char* text) { return QString::fromUtf8(text); };

    // The rows show the note cut, not rounded, to four significant digits: 50/3 gives "16,66",
    // 25/3 gives "8,333", and 19.9 after arrondi40 gives "19,89". Trailing zeros go, as in "20"
    // and "7,5".
    QTest::newRow("first example")
        << tally(0, 3, 20, 4, 50.0L / 3) << u("Facile") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en clé de SOL Facile , "
             "Questions: 3, Justes: 20, Fausses: 4, Note: 16,66");
    // With no average the note field becomes "Pas de notation", even with no right or wrong
    // answers.
    QTest::newRow("second example, not graded")
        << tally(2, 1, 0, 0, drill::SANS_MOYENNE) << u("Très facile") << french
        << QDateTime(day, QTime(16, 20, 2))
        << u("14/12/2024 16:20:02 Lecture de clés en clé de FA4 Très facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    // The level text goes in untrimmed, so its trailing blank doubles the blank before " , ".
    // Before a vowel, "de" becomes "d'", as in "d'UT3".
    QTest::newRow("UT3, level text ending in a blank")
        << tally(1, 2, 16, 0, 20) << u("Difficulté moyenne ") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en clé d'UT3 Difficulté moyenne  , "
             "Questions: 2, Justes: 16, Fausses: 0, Note: 20");
    // An average of 0 is still a grade and prints "Note: 0", unlike SANS_MOYENNE.
    QTest::newRow("UT2, average 0")
        << tally(3, 1, 0, 8, 0) << u("Difficile ") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en clé d'UT2 Difficile  , "
             "Questions: 1, Justes: 0, Fausses: 8, Note: 0");
    QTest::newRow("FA3, average 19,89")
        << tally(4, 10, 79, 1, 19.9L) << u("Très difficile") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en clé de FA3 Très difficile , "
             "Questions: 10, Justes: 79, Fausses: 1, Note: 19,89");
    QTest::newRow("UT1, average 7,5")
        << tally(5, 1, 3, 5, 7.5) << u("Facile") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en clé d'UT1 Facile , "
             "Questions: 1, Justes: 3, Fausses: 5, Note: 7,5");
    QTest::newRow("UT4, average 8,333")
        << tally(6, 3, 10, 14, 25.0L / 3) << u("Facile") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en clé d'UT4 Facile , "
             "Questions: 3, Justes: 10, Fausses: 14, Note: 8,333");
    // Clef 7 replaces the whole "en clé de …" phrase. The counts carry no thousands separator,
    // even in French.
    QTest::newRow("grand staff, large counts")
        << tally(7, 1234, 9000, 872, 12.5) << u("Facile") << french << afternoon
        << u("14/12/2024 16:05:31 Lecture de clés en système SOL et FA Facile , "
             "Questions: 1234, Justes: 9000, Fausses: 872, Note: 12,5");
    // At midnight exactly the line shows the date alone; the 999 milliseconds don't count. The
    // next row shows that one second brings back "00:00:01".
    QTest::newRow("exactly midnight, milliseconds ignored")
        << tally(0, 1, 8, 0, 20) << u("Facile") << french << QDateTime(day, QTime(0, 0, 0, 999))
        << u("14/12/2024 Lecture de clés en clé de SOL Facile , Questions: 1, Justes: 8, "
             "Fausses: 0, Note: 20");
    QTest::newRow("one second after midnight")
        << tally(0, 1, 8, 0, 20) << u("Facile") << french << QDateTime(day, QTime(0, 0, 1))
        << u("14/12/2024 00:00:01 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 8, Fausses: 0, Note: 20");
    // The date and time follow the locale (two-digit year, 12-hour clock with no leading zero),
    // and so does the decimal point, while the words stay French.
    QTest::newRow("US English: 12-hour clock, decimal point")
        << tally(0, 3, 20, 4, 50.0L / 3) << u("Facile")
        << QLocale(QLocale::English, QLocale::UnitedStates) << afternoon
        << u("12/14/24 4:05:31 PM Lecture de clés en clé de SOL Facile , Questions: 3, "
             "Justes: 20, Fausses: 4, Note: 16.66");
    QTest::newRow("zone field leading the time")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Chinese, QLocale::China) << afternoon
        << u("2024/12/14 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    // Persian digits would become "?" in the code page, so the expected line has ASCII digits, and
    // the bracketed zone is gone.
    QTest::newRow("zone field in brackets, Persian digits written in ASCII")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Persian, QLocale::Iran) << afternoon
        << u("2024/12/14 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    QTest::newRow("Egyptian Arabic: ASCII digits, PM, point, no direction marks")
        << tally(0, 3, 20, 4, 50.0L / 3) << u("Facile") << QLocale(QLocale::Arabic, QLocale::Egypt)
        << afternoon
        << u("14/12/2024 4:05:31 PM Lecture de clés en clé de SOL Facile , Questions: 3, "
             "Justes: 20, Fausses: 4, Note: 16.66");
    QTest::newRow("Egyptian Arabic, morning")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QDateTime(day, QTime(9, 5, 31))
        << u("14/12/2024 9:05:31 AM Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    // The expected time keeps the designator before it and puts colons where the markers were.
    QTest::newRow("Korean: hour, minute and second markers the code page lacks")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Korean, QLocale::SouthKorea) << QDateTime(day, QTime(9, 5, 7))
        << u("24. 12. 14. AM 9:05:07 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    QTest::newRow("Japanese: markers between the fields")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Japanese, QLocale::Japan) << afternoon
        << u("2024/12/14 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    QTest::newRow("Taiwan: day period as a designator, zone in brackets left out")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
        << afternoon
        << u("2024/12/14 PM4:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    QTest::newRow("Hong Kong Cantonese: zone in brackets left out")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Cantonese, QLocale::TraditionalChineseScript, QLocale::HongKong)
        << QDateTime(day, QTime(9, 5, 7))
        << u("2024/12/14 AM9:05:07 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    // The designator stays after the time, in capitals, while the zone and its comma go.
    QTest::newRow("Albanian: zone left out with the comma before it")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Albanian, QLocale::Albania) << afternoon
        << u("14.12.24 4:05:31 E PASDITES Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    QTest::newRow("Belarusian: zone left out with the comma before it")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Belarusian, QLocale::Belarus) << afternoon
        << u("14.12.24 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
    QTest::newRow("Bulgarian: year and hour suffixes left out, the date's own separator kept")
        << tally(0, 1, 0, 0, drill::SANS_MOYENNE) << u("Facile")
        << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << afternoon
        << u("14.12.24 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, "
             "Justes: 0, Fausses: 0, Pas de notation");
}

void TestResultsLine::everyLocaleWritable() {
    // Guards against a "?" in the file's date and time under any locale Qt knows (a digit,
    // designator, name or literal text the code page lacks), and against stray characters
    // around the time: what surrounded the time zone ("[]", a comma) or a letter Qt does not
    // know as a field.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Fails when Qt reports 300 or fewer locales, so a small locale database can't make the loop
    // pass on a handful.
    QVERIFY(locales.size() > 300);
    for (const QLocale& locale : locales) {
        // Built once per locale and reused for every timestamp of that locale.
        const results::TimestampForm form = results::timestampForm(locale);
        const QString literals = quotedText(locale.timeFormat(QLocale::LongFormat));
        // The 14th of every month, so a date format that shows month names tries all twelve.
        for (int month = 1; month <= 12; ++month) {
            const QDate day(2024, month, 14);
            // At midnight the timestamp is the date alone, which gives the prefix that each later
            // time of that day must start with.
            const QString date = results::timestamp(form, QDateTime(day, QTime(0, 0)));
            // A morning time and an evening time test both designators, and both a one-digit and a
            // two-digit hour.
            for (const QTime time : {QTime(9, 5, 7), QTime(23, 59, 59)}) {
                const QString text = results::timestamp(form, QDateTime(day, time));
                const QString where = locale.name() + QStringLiteral(": ") + text;
                QVERIFY2(results::inWindows1252(text) && !text.contains(u'?'), qPrintable(where));
                QVERIFY2(text.startsWith(date + u' '), qPrintable(where));
                QString rest = text.mid(date.size() + 1);
                // Designators are letters that are not quoted in the format, so they are removed
                // before the letter check; blanks left where one stood are trimmed next.
                for (const QString& designator : {form.writer.amText(), form.writer.pmText()}) {
                    rest.remove(designator, Qt::CaseInsensitive);
                }
                rest = rest.trimmed();
                // A leftover bracket, comma or blank at either end of the time fails here.
                QVERIFY2(rest.front().isLetterOrNumber() && rest.back().isLetterOrNumber(),
                         qPrintable(where));
                for (const QChar c : std::as_const(rest)) {
                    // Any letter left in the time must come from text the long time format quotes.
                    QVERIFY2(!c.isLetter() || literals.contains(c), qPrintable(where));
                    QVERIFY2(!QStringView(u"()[]{}").contains(c), qPrintable(where));
                }
            }
        }
    }
}

void TestResultsLine::line() {
    // Guards against a wrong or missing field: clef phrase, level text blanks, counts, average
    // text or its absence, and the date and time (midnight rule, time zone left out), and
    // against digits, designators or separators that the file's code page would turn to "?".
    QFETCH(drill::Etat, etat);
    QFETCH(QString, niveau);
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    // The whole line is compared at once, so a wrong blank or separator anywhere fails the row.
    QCOMPARE(results::resultLine(etat, niveau, locale, now), expected);
}

QTEST_GUILESS_MAIN(TestResultsLine)
#include "test_results_line.moc"
