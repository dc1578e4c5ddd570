// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtally.h"
#include "frenchtext.h"
#include "reporttext.h"

#include <QTest>

#include <clocale>

namespace {

// Expected texts are written with "_" for U+00A0 and "^" for U+202F, so that a plain space
// left where a fixed one belongs shows in the table.
QString spaced(const char* text) {
    return QString::fromUtf8(text)
        .replace(u'_', QChar(bilan::nonBreakingSpace))
        .replace(u'^', QChar(bilan::narrowSpace));
}

const QDate day(2026, 3, 12);
const QDate monday(2026, 3, 9);

// One session on Monday with clef `cle` at level `niveau`.
std::vector<bilan::Tally> session(int cle, int niveau, int justes, int fausses) {
    return {classTally(0, monday, 10, cle, niveau, 1, justes, fausses)};
}

} // namespace

class TestBilanFrenchText : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void forms_data();
    void forms();
    void levels_data();
    void levels();
};

// The forms must not follow the computer's language: the tests run them under German, whose
// grouping and decimal marks differ, or under C when German is not installed.
void TestBilanFrenchText::initTestCase() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        std::setlocale(LC_ALL, "C");
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestBilanFrenchText::forms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("small number") << bilan::numberText(685) << spaced("685");
    QTest::newRow("thousands") << bilan::numberText(10685) << spaced("10^685");
    QTest::newRow("four digits") << bilan::numberText(1000) << spaced("1^000");
    QTest::newRow("millions") << bilan::numberText(1234567) << spaced("1^234^567");
    QTest::newRow("negative") << bilan::numberText(-4500) << spaced("-4^500");
    QTest::newRow("count, singular")
        << bilan::countText(1, "séance", "séances") << spaced("1 séance");
    QTest::newRow("count, plural, grouped")
        << bilan::countText(10685, "exercice", "exercices") << spaced("10^685 exercices");
    QTest::newRow("count of none") << bilan::countText(0, "élève", "élèves") << spaced("0 élèves");
    QTest::newRow("two decimals") << bilan::decimalNumberText(8.571428, 2) << spaced("8,57");
    QTest::newRow("decimals kept") << bilan::decimalNumberText(11.5, 2) << spaced("11,50");
    QTest::newRow("half away from zero") << bilan::decimalNumberText(62.5, 0) << spaced("63");
    QTest::newRow("decimals grouped")
        << bilan::decimalNumberText(12345.678, 1) << spaced("12^345,7");
    QTest::newRow("small fall reads 0") << bilan::decimalNumberText(-0.2, 0) << spaced("0");
    QTest::newRow("negative decimal") << bilan::decimalNumberText(-3.25, 1) << spaced("-3,3");
    QTest::newRow("percent") << bilan::percentText(52.4) << spaced("52_%");
    QTest::newRow("percent, one decimal") << bilan::percentText(87.54, 1) << spaced("87,5_%");
    QTest::newRow("percent, whole") << bilan::percentText(100) << spaced("100_%");
    QTest::newRow("quoted") << bilan::quotedText(QStringLiteral("en cours"))
                            << spaced("«^en cours^»");
    QTest::newRow("label") << bilan::labelText(QStringLiteral("Classe")) + QStringLiteral("5B")
                           << spaced("Classe_: 5B");

    // Dates in words and ranges.
    QTest::newRow("a day") << bilan::dayText(day, true) << spaced("12 mars 2026");
    QTest::newRow("first of a month")
        << bilan::dayText(QDate(2026, 2, 1), true) << spaced("1er février 2026");
    QTest::newRow("without its year")
        << bilan::dayText(QDate(2025, 8, 1), false) << spaced("1er août");
    QTest::newRow("a month") << bilan::monthText(QDate(2025, 12, 1), true)
                             << spaced("décembre 2025");
    QTest::newRow("one day") << bilan::periodText(day, day) << spaced("le 12 mars 2026");
    QTest::newRow("in one month") << bilan::periodText(day, day.addDays(1))
                                  << spaced("du 12 au 13 mars 2026");
    QTest::newRow("from the first")
        << bilan::periodText(QDate(2026, 3, 1), day) << spaced("du 1er au 12 mars 2026");
    QTest::newRow("across months") << bilan::periodText(QDate(2026, 2, 28), QDate(2026, 3, 3))
                                   << spaced("du 28 février au 3 mars 2026");
    QTest::newRow("same month, other years")
        << bilan::periodText(QDate(2025, 3, 2), QDate(2026, 3, 5))
        << spaced("du 2 mars 2025 au 5 mars 2026");
    QTest::newRow("across years") << bilan::periodText(QDate(2025, 12, 30), QDate(2026, 1, 2))
                                  << spaced("du 30 décembre 2025 au 2 janvier 2026");
    QTest::newRow("to the first of a month")
        << bilan::periodText(QDate(2025, 9, 1), QDate(2025, 10, 1))
        << spaced("du 1er septembre au 1er octobre 2025");
}

// Guards against numbers written by the computer's locale (a point, a German group mark, no
// grouping), an ordinary space that lets « % » or a group of digits wrap alone to the next
// line, decimals that differ in one column, « 1 février », and a month or a year said twice in
// a range or left out where its ends do not share it.
void TestBilanFrenchText::forms() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestBilanFrenchText::levels_data() {
    QTest::addColumn<std::vector<bilan::Tally>>("tallies");
    QTest::addColumn<QString>("expected");

    // Clef 0, levels 1 (Très facile), 2 (Facile), 3 (Moyen); one exercise names 8 notes.
    QTest::newRow("no tally in that clef") << session(1, 2, 24, 0) << spaced("pas encore de notes");
    QTest::newRow("exercises started, no note named")
        << session(0, 2, 0, 0) << spaced("pas encore de notes");
    QTest::newRow("52 % right: under way") << session(0, 2, 13, 12) << spaced("en cours_: Facile");
    QTest::newRow("80 % over 24 notes: reached") << session(0, 2, 20, 5) << spaced("Facile");
    QTest::newRow("just under 80 %") << session(0, 2, 31, 8) << spaced("en cours_: Facile");
    QTest::newRow("all right over 23 notes: too few")
        << session(0, 2, 23, 0) << spaced("en cours_: Facile");
    QTest::newRow("notes of two sessions add up")
        << std::vector{classTally(0, monday, 10, 0, 2, 2, 12, 0),
                       classTally(0, monday.addDays(1), 10, 0, 2, 2, 12, 0)}
        << spaced("Facile");
    QTest::newRow("the latest level practised, whatever the order given")
        << std::vector{classTally(0, monday.addDays(2), 9, 0, 3, 1, 4, 4),
                       classTally(0, monday, 10, 0, 1, 1, 4, 4),
                       classTally(0, monday.addDays(2), 8, 0, 2, 1, 4, 4)}
        << spaced("en cours_: Moyen");
    QTest::newRow("a level reached stands while a harder one is under way")
        << std::vector{classTally(0, monday, 10, 0, 2, 3, 24, 0),
                       classTally(0, monday.addDays(1), 10, 0, 3, 1, 2, 6)}
        << spaced("Facile");
    QTest::newRow("the hardest reached")
        << std::vector{classTally(0, monday, 10, 0, 3, 3, 24, 0),
                       classTally(0, monday.addDays(1), 10, 0, 1, 3, 24, 0)}
        << spaced("Moyen");
    QTest::newRow("another clef's notes do not count")
        << std::vector{classTally(0, monday, 10, 1, 2, 3, 24, 0),
                       classTally(0, monday, 11, 0, 2, 1, 8, 0)}
        << spaced("en cours_: Facile");
}

// Guards against the level a family reads taken from the last exercise instead of the rule
// (80 % over at least 24 notes), a pupil without a note named given a level, and the rule's
// thresholds off by one.
void TestBilanFrenchText::levels() {
    QFETCH(std::vector<bilan::Tally>, tallies);
    QFETCH(QString, expected);
    QCOMPARE(bilan::levelText(bilan::levelStanding(tallies, 0)), expected);
}

QTEST_GUILESS_MAIN(TestBilanFrenchText)
#include "test_bilan_frenchtext.moc"
