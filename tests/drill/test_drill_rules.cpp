// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombres.h"
#include "tables.h"

#include <QTest>

#include <clocale>

// QTest data columns and QFETCH need a registered metatype, so this lets
// averageKeepsA40BitSignificand carry the exact average as a long double.
Q_DECLARE_METATYPE(long double)

class TestDrillRules : public QObject {
    Q_OBJECT
  private slots:
    void numnoteNamesEveryStaffLine_data();
    void numnoteNamesEveryStaffLine();
    void numnoteExamples_data();
    void numnoteExamples();
    void reeltexteCutsWithoutRounding_data();
    void reeltexteCutsWithoutRounding();
    void averageKeepsA40BitSignificand_data();
    void averageKeepsA40BitSignificand();
    void levelTextsKeepTheirTrailingBlanks();
};

// Guards against a clef offset or modulo that names the staff lines wrongly in any clef.
void TestDrillRules::numnoteNamesEveryStaffLine_data() {
    QTest::addColumn<int>("cle");
    QTest::addColumn<QStringList>("lignes"); // steps 2, 4, 6, 8, 10
    // The clef number is the argument numnote takes. The grand staff (7) names its upper staff
    // lines like the treble clef (0).
    QTest::newRow("SOL") << 0 << QStringList{"MI", "SOL", "SI", "RE", "FA"};
    QTest::newRow("UT3") << 1 << QStringList{"FA", "LA", "DO", "MI", "SOL"};
    QTest::newRow("FA4") << 2 << QStringList{"SOL", "SI", "RE", "FA", "LA"};
    QTest::newRow("UT2") << 3 << QStringList{"LA", "DO", "MI", "SOL", "SI"};
    QTest::newRow("FA3") << 4 << QStringList{"SI", "RE", "FA", "LA", "DO"};
    QTest::newRow("UT1") << 5 << QStringList{"DO", "MI", "SOL", "SI", "RE"};
    QTest::newRow("UT4") << 6 << QStringList{"RE", "FA", "LA", "DO", "MI"};
    QTest::newRow("grand staff") << 7 << QStringList{"MI", "SOL", "SI", "RE", "FA"};
}

void TestDrillRules::numnoteNamesEveryStaffLine() {
    QFETCH(int, cle);
    QFETCH(QStringList, lignes);
    for (int k = 0; k < 5; ++k) {
        const auto nom = drill::nomsnotes[drill::numnote(2 + 2 * k, cle)];
        // The size is passed along with the data, so the name needs no terminating null.
        QCOMPARE(QString::fromUtf8(nom.data(), nom.size()), lignes[k]);
    }
}

// Guards against wrong names off the staff, in the lower staff and for the lowest steps.
void TestDrillRules::numnoteExamples_data() {
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("degre");
    QTest::addColumn<QString>("nom");
    QTest::newRow("treble step 1") << 0 << 1 << "RE";
    QTest::newRow("treble step 11") << 0 << 11 << "SOL";
    // Worked from the treble lines: step 2 is MI, so step 0 is DO, and step 17 is 15 steps above
    // MI (two octaves and one step), which is FA.
    QTest::newRow("treble step 0") << 0 << 0 << "DO";
    QTest::newRow("treble step 17") << 0 << 17 << "FA";
    QTest::newRow("grand step 0") << 7 << 0 << "DO";
    QTest::newRow("grand step -2") << 7 << -2 << "LA";
    QTest::newRow("grand step 2") << 7 << 2 << "MI";
    // On the grand staff, -2 is LA, and -16 lies two octaves (14 steps) lower, so it is LA again.
    // Likewise -10 lies an octave below -3, which is SOL.
    QTest::newRow("grand step -16") << 7 << -16 << "LA";
    QTest::newRow("grand lower staff -10") << 7 << -10 << "SOL";
    QTest::newRow("bass step 0") << 2 << 0 << "MI";
    QTest::newRow("tenor step 0") << 6 << 0 << "SI";
    QTest::newRow("single staff lowest -4") << 0 << -4 << "FA";
    // In UT2 step 2 is LA, so step 0 is FA. Since -100 + 105 = 5, the answer is five names above
    // FA, which is RE. This checks that a far negative step still gives an index from 0 to 6.
    QTest::newRow("far below stays in range") << 3 << -100 << "RE";
}

void TestDrillRules::numnoteExamples() {
    QFETCH(int, cle);
    QFETCH(int, degre);
    QFETCH(QString, nom);
    const int index = drill::numnote(degre, cle);
    // The range is checked before the lookup, so an index outside the seven names fails here
    // instead of being used to read nomsnotes.
    QVERIFY(index >= 0 && index <= 6);
    const auto texte = drill::nomsnotes[index];
    QCOMPARE(QString::fromUtf8(texte.data(), texte.size()), nom);
}

// Guards against rounding instead of cutting, a lost integer part, or the wrong separator, also
// under a C library locale whose decimal sign is not '.' (ps_AF's takes two bytes).
void TestDrillRules::reeltexteCutsWithoutRounding_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("virgule");
    QTest::addColumn<QString>("point");
    // n is the most characters the text may hold, the separator included. Digits past it are
    // dropped, not rounded: 50/3 gives 16,66 rather than 16,67, and 85/6 gives 14,16 rather than
    // 14,17.
    QTest::newRow("6.666...") << 20.0 / 3 << 5 << "6,666"
                              << "6.666";
    QTest::newRow("16.666...") << 50.0 / 3 << 5 << "16,66"
                               << "16.66";
    QTest::newRow("14.1666...") << 85.0 / 6 << 5 << "14,16"
                                << "14.16";
    QTest::newRow("9.5833...") << 115.0 / 12 << 5 << "9,583"
                               << "9.583";
    QTest::newRow("0.8333...") << 2.5 / 3 << 5 << "0,833"
                               << "0.833";
    // A value with no fractional part gets no separator, and a short one gets no padding zeros.
    QTest::newRow("20") << 20.0 << 5 << "20"
                        << "20";
    QTest::newRow("7.5") << 7.5 << 5 << "7,5"
                         << "7.5";
    QTest::newRow("0") << 0.0 << 5 << "0"
                       << "0";
    QTest::newRow("grade 17.5") << 17.5 << 4 << "17,5"
                                << "17.5";
    QTest::newRow("grade 12.5") << 12.5 << 4 << "12,5"
                                << "12.5";
    // With n = 20 the limit does not bind, so the text ends with the value's own digits, 16
    // characters here.
    QTest::newRow("15 digits then zeros dropped") << 13.3000000000029 << 20 << "13,3000000000029"
                                                  << "13.3000000000029";
    // The value is written without an exponent and then cut at 9 characters.
    QTest::newRow("small value stays positional") << 0.00001234 << 9 << "0,0000123"
                                                  << "0.0000123";
}

void TestDrillRules::reeltexteCutsWithoutRounding() {
    QFETCH(double, valeur);
    QFETCH(int, n);
    QFETCH(QString, virgule);
    QFETCH(QString, point);
    // The same text is expected in every locale, so reeltexte must take its separator from the
    // argument alone, never from the C library locale.
    for (const char* locale : {"C", "fr_FR.UTF-8", "ps_AF.UTF-8"}) {
        QVERIFY2(std::setlocale(LC_ALL, locale) != nullptr,
                 qPrintable(QStringLiteral("no C library locale %1: localedef makes it (./build.sh "
                                           "test does)")
                                .arg(QLatin1String(locale))));
        QCOMPARE(QString::fromStdString(drill::reeltexte(valeur, n, ",")), virgule);
        QCOMPARE(QString::fromStdString(drill::reeltexte(valeur, n, ".")), point);
    }
    // This puts the locale back to C so the test functions after this one do not run under ps_AF,
    // the last locale set in the loop.
    std::setlocale(LC_ALL, "C");
}

// Guards against keeping the average in double precision, which would change the texts.
void TestDrillRules::averageKeepsA40BitSignificand_data() {
    QTest::addColumn<long double>("exact");
    QTest::addColumn<QString>("garde");
    QTest::addColumn<QString>("texte");
    // This is the average grade out of 20 over 8 notes per exercise, in long double. For example,
    // 132 right in 25 exercises gives 20 × 132 / 200 = 13.2.
    auto moyenne = [](int justes, int exercices) { return 20.0L * justes / (8.0L * exercices); };
    QTest::newRow("25 exercises, 132 right") << moyenne(132, 25) << "13.1999999999971"
                                             << "13,19";
    QTest::newRow("25 exercises, 133 right") << moyenne(133, 25) << "13.3000000000029"
                                             << "13,30";
    QTest::newRow("25 exercises, 13 right") << moyenne(13, 25) << "1.29999999999927"
                                            << "1,299";
    QTest::newRow("25 exercises, 12 right") << moyenne(12, 25) << "1.20000000000073"
                                            << "1,200";
    QTest::newRow("19.9") << 19.9L << "19.8999999999942"
                          << "19,89";
    QTest::newRow("multiple of 1/8 stays exact") << moyenne(15, 2) << "18.75"
                                                 << "18,75";
    QTest::newRow("20 stays exact") << moyenne(8, 1) << "20"
                                    << "20";
}

void TestDrillRules::averageKeepsA40BitSignificand() {
    QFETCH(long double, exact);
    QFETCH(QString, garde);
    QFETCH(QString, texte);
    const double stored = drill::arrondi40(exact);
    // A 30-character limit shows every stored digit, so this line checks the stored value itself.
    // The next line checks the text as shown.
    QCOMPARE(QString::fromStdString(drill::reeltexte(stored, 30, ".")), garde);
    QCOMPARE(QString::fromStdString(drill::reeltexte(stored, 5, ",")), texte);
}

// Guards against losing the trailing blanks that the results line and Label12 rely on.
void TestDrillRules::levelTextsKeepTheirTrailingBlanks() {
    QCOMPARE(drill::levelText(3), std::string_view("Difficulté moyenne "));
    QCOMPARE(drill::levelText(5), std::string_view("Difficile "));
    QCOMPARE(drill::levelText(1), std::string_view("Très facile"));
    // Level 4 has no text, so anything other than an empty view fails.
    QCOMPARE(drill::levelText(4), std::string_view());
}

// The test slots run under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestDrillRules)
#include "test_drill_rules.moc"
