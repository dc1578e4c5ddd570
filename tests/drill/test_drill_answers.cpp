#include "drill.h"
#include "fakes.h"
#include "nombres.h"
#include "tables.h"

#include <QTest>

#include <array>

namespace {
// Treble clef notes whose names are DO RE MI FA SOL LA SI DO (steps 0 to 7).
constexpr std::array<int, 8> solutionConnue{0, 1, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 8> bonnesReponses{0, 1, 2, 3, 4, 5, 6, 0};

class Banc {
  public:
    FakeAffichage affichage;
    FakeHorloge horloge{0, 1, 1};
    drill::Drill d{affichage, horloge};

    Banc() { d.demarrage(); }

    // What the start flow does to the drill, with a known solution instead of a random one.
    void commence() {
        auto& e = d.etat();
        ++e.questions;
        e.encours = true;
        d.tirage([](int, int) {});
        for (int i = 1; i <= 8; ++i) {
            e.solution[i] = solutionConnue[i - 1];
        }
        e.curseur = 1;
    }

    void joue(const QString& action) {
        if (action == "E") {
            d.effacederniere();
        } else if (action.startsWith('M')) {
            const QStringList xy = action.mid(1).split(',');
            d.clicsouris(xy[0].toInt(), xy[1].toInt());
        } else {
            d.ajouterep(action.toInt());
        }
    }

    QList<int> reponses() const {
        QList<int> r;
        for (int i = 1; i <= 8; ++i) {
            r << d.etat().reponses[i];
        }
        return r;
    }
};

constexpr int V = drill::VIDE;
} // namespace

class TestDrillAnswers : public QObject {
    Q_OBJECT
  private slots:
    void startUpValues();
    void answerEntryAndErase_data();
    void answerEntryAndErase();
    void pressesWhileIdleChangeNothing_data();
    void pressesWhileIdleChangeNothing();
    void grading_data();
    void grading();
    void averageOverSeveralExercises_data();
    void averageOverSeveralExercises();
    void settingsChangeLogsThenResets();
    void failedLogAbandonsTheChange();
    void resetDuringAnExerciseKeepsCursorAndNotes();
};

// Guards against a start-up state that accepts answers or shows a grade before any exercise.
void TestDrillAnswers::startUpValues() {
    Banc b;
    const auto& e = b.d.etat();
    QCOMPARE(e.cle, 0);
    QCOMPARE(e.niveau, 2);
    QCOMPARE(e.questions + e.justes + e.fausses, 0);
    QCOMPARE(e.moyenne, drill::SANS_MOYENNE);
    QCOMPARE(b.reponses(), QList<int>(8, V));
    QCOMPARE(e.curseur, 0);
    QVERIFY(!e.encours);
    QCOMPARE(b.affichage.combien("montreDepart"), 1);
    QCOMPARE(b.affichage.combien("effacenotes"), 1);
    QVERIFY(b.affichage.appels.back() == "affiche");
}

// Guards against the cursor running past slot 8, erasing below slot 1, or wrong mouse cells.
void TestDrillAnswers::answerEntryAndErase_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("curseur");
    QTest::addColumn<QList<int>>("reponses");
    const QStringList huit{"0", "1", "2", "3", "4", "5", "6", "0"};
    QTest::newRow("eight answers") << huit << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6, 0};
    QTest::newRow("ninth answer ignored")
        << huit + QStringList{"6"} << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6, 0};
    QTest::newRow("erase after eight")
        << huit + QStringList{"E"} << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, V};
    QTest::newRow("answer again after erase")
        << huit + QStringList{"E", "3"} << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6, 3};
    QTest::newRow("erase with none") << QStringList{"E"} << 1 << QList<int>(8, V);
    QTest::newRow("erase back to the start")
        << QStringList{"2", "4", "E", "E", "E"} << 1 << QList<int>(8, V);
    QTest::newRow("press at (10,10) on the staff")
        << QStringList{"M10,10"} << 2 << QList<int>{1, V, V, V, V, V, V, V};
    QTest::newRow("press at (550,90) on the staff")
        << QStringList{"M550,90"} << 2 << QList<int>{12, V, V, V, V, V, V, V};
    QTest::newRow("window corner (639,479)")
        << QStringList{"M0,0", "M639,479"} << 3 << QList<int>{1, 37, V, V, V, V, V, V};
}

void TestDrillAnswers::answerEntryAndErase() {
    QFETCH(QStringList, actions);
    QFETCH(int, curseur);
    QFETCH(QList<int>, reponses);
    Banc b;
    b.commence();
    for (const QString& a : actions) {
        b.joue(a);
    }
    QCOMPARE(b.d.etat().curseur, curseur);
    QCOMPARE(b.reponses(), reponses);
}

// Guards against answers, erasing or grading acting when no exercise is running.
void TestDrillAnswers::pressesWhileIdleChangeNothing_data() {
    QTest::addColumn<bool>("apresUnExercice");
    QTest::newRow("before any exercise") << false;
    QTest::newRow("after a graded exercise") << true;
}

void TestDrillAnswers::pressesWhileIdleChangeNothing() {
    QFETCH(bool, apresUnExercice);
    Banc b;
    if (apresUnExercice) {
        b.commence();
        b.joue("2");
        b.d.corrige();
    }
    const drill::Etat avant = b.d.etat();
    const auto appelsAvant = b.affichage.appels.size();
    for (const QString& a : QStringList{"0", "6", "E", "M10,10"}) {
        b.joue(a);
    }
    b.d.corrige();
    QCOMPARE(b.d.etat().curseur, avant.curseur);
    QVERIFY(b.d.etat().reponses == avant.reponses);
    QCOMPARE(b.d.etat().justes, avant.justes);
    QCOMPARE(b.d.etat().fausses, avant.fausses);
    QCOMPARE(b.d.etat().moyenne, avant.moyenne);
    QCOMPARE(b.affichage.appels.size(), appelsAvant);
}

// Guards against wrong counts or grades, and against empty or mouse answers matching a note.
void TestDrillAnswers::grading_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("justes");
    QTest::addColumn<double>("note");
    QStringList toutes;
    for (int r : bonnesReponses) {
        toutes << QString::number(r);
    }
    QTest::newRow("no answer") << QStringList{} << 0 << 0.0;
    QTest::newRow("eight right") << toutes << 8 << 20.0;
    QTest::newRow("seven right, last empty") << toutes.mid(0, 7) << 7 << 17.5;
    QTest::newRow("five right") << toutes.mid(0, 5) << 5 << 12.5;
    QTest::newRow("mouse cell 12 is wrong") << QStringList{"M550,90"} << 0 << 0.0;
    QTest::newRow("mouse cell 1 names RE") << QStringList{"0", "M10,10"} << 2 << 5.0;
}

void TestDrillAnswers::grading() {
    QFETCH(QStringList, actions);
    QFETCH(int, justes);
    QFETCH(double, note);
    Banc b;
    b.commence();
    for (const QString& a : actions) {
        b.joue(a);
    }
    b.d.corrige();
    const auto& e = b.d.etat();
    QCOMPARE(e.justes, justes);
    QCOMPARE(e.fausses, 8 - justes);
    QVERIFY(!e.encours);
    QCOMPARE(b.affichage.notesExercice, std::vector<double>{note});
    QCOMPARE(e.moyenne, note); // first exercise after a reset: the average is its grade
    QCOMPARE(b.affichage.appels.back(), std::string("affiche"));
}

// Guards against averaging grades wrongly over several exercises or rounding its text.
void TestDrillAnswers::averageOverSeveralExercises_data() {
    QTest::addColumn<QList<int>>("justesParExercice");
    QTest::addColumn<QString>("texte");
    QTest::newRow("15 and 20") << QList<int>{6, 8} << "17,5";
    QTest::newRow("17 right in three") << QList<int>{8, 8, 1} << "14,16";
    QTest::newRow("8 right in three") << QList<int>{8, 0, 0} << "6,666";
    QTest::newRow("1 right in three") << QList<int>{1, 0, 0} << "0,833";
}

void TestDrillAnswers::averageOverSeveralExercises() {
    QFETCH(QList<int>, justesParExercice);
    QFETCH(QString, texte);
    Banc b;
    for (int justes : justesParExercice) {
        b.commence();
        for (int i = 0; i < justes; ++i) {
            b.joue(QString::number(bonnesReponses[i]));
        }
        b.d.corrige();
    }
    QCOMPARE(QString::fromStdString(drill::reeltexte(b.d.etat().moyenne, 5, ",")), texte);
}

// Guards against logging an empty tally, logging after the change, or keeping the tally.
void TestDrillAnswers::settingsChangeLogsThenResets() {
    Banc b;
    b.affichage.appels.clear();
    b.d.changeniveau(1);
    QCOMPARE(b.affichage.combien("Sauveresul"), 0);
    QCOMPARE(b.d.etat().niveau, 1);

    b.commence();
    b.joue("0");
    b.d.corrige();
    b.commence(); // left running: it is logged, then dropped
    b.affichage.appels.clear();
    b.d.changecle(2);
    const std::vector<std::string> attendu{"Sauveresul",       "montreCle",    "initlab",
                                           "majeleve",         "effacenotes",  "affiche",
                                           "videNoteExercice", "montreDepart", "affiche"};
    QCOMPARE(b.affichage.appels, attendu);
    const auto& e = b.d.etat();
    QCOMPARE(e.cle, 2);
    QCOMPARE(e.niveau, 1);
    QCOMPARE(e.questions + e.justes + e.fausses, 0);
    QCOMPARE(e.moyenne, drill::SANS_MOYENNE);
    QVERIFY(!e.encours);
    QCOMPARE(b.reponses(), QList<int>(8, V));
}

// Guards against a failed results append still changing the clef or losing the tally.
void TestDrillAnswers::failedLogAbandonsTheChange() {
    Banc b;
    b.commence();
    b.joue("0");
    b.d.corrige();
    b.affichage.sauveresulEchoue = true;
    b.affichage.appels.clear();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.d.changecle(2));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.d.changeniveau(7));
    QCOMPARE(b.affichage.appels, (std::vector<std::string>{"Sauveresul", "Sauveresul"}));
    QCOMPARE(b.d.etat().cle, 0);
    QCOMPARE(b.d.etat().niveau, 2);
    QCOMPARE(b.d.etat().questions, 1);
    QCOMPARE(b.d.etat().justes, 1);
}

// Guards against a reset that moves the cursor or clears the notes, which the flows rely on.
void TestDrillAnswers::resetDuringAnExerciseKeepsCursorAndNotes() {
    Banc b;
    b.commence();
    b.joue("0");
    b.joue("1");
    const auto solution = b.d.etat().solution;
    b.d.init();
    QCOMPARE(b.d.etat().curseur, 3);
    QVERIFY(b.d.etat().solution == solution);
    QVERIFY(!b.d.etat().encours);
    b.joue("2");
    b.joue("E");
    QCOMPARE(b.reponses(), QList<int>(8, V));
}

QTEST_GUILESS_MAIN(TestDrillAnswers)
#include "test_drill_answers.moc"
