// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill.h"
#include "fakes.h"
#include "nombres.h"
#include "tables.h"

#include <QTest>

namespace {
// A drill whose exercises are started as the window starts them; answers are played from
// short codes: "R" names the note at the cursor rightly, "W" wrongly, a number is that answer
// value, "E" erases, "Mx,y" is a mouse press at (x, y).
struct AnswerRig : DrillRig {
    void start() {
        drill.startExercise([](int, int) {});
        drill.openAnswers();
    }

    // Starts exercises until note `slot` is the note named `index`: for cases that need it.
    bool startUntilNote(int slot, int index) {
        for (int tries = 0; tries < 200; ++tries) {
            drill.startExercise([](int, int) {});
            if (drill.numnote(drill.etat().solution[slot]) == index) {
                drill.openAnswers();
                return true;
            }
        }
        return false;
    }

    void play(const QString& action) {
        const drill::Etat& e = drill.etat();
        const int right =
            e.curseur >= 1 && e.curseur <= 8 ? drill.numnote(e.solution[e.curseur]) : 0;
        if (action == "R") {
            drill.ajouterep(right);
        } else if (action == "W") {
            drill.ajouterep((right + 1) % 7);
        } else if (action == "E") {
            drill.eraseLast();
        } else if (action.startsWith('M')) {
            const QStringList xy = action.mid(1).split(',');
            drill.mousePress(xy[0].toInt(), xy[1].toInt());
        } else {
            drill.ajouterep(action.toInt());
        }
    }

    QList<int> reponses() const {
        QList<int> r;
        for (int i = 1; i <= 8; ++i) {
            r << drill.etat().reponses[i];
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
    void startingAnExercise();
    void answersBeforeAnswerEntryOpens_data();
    void answersBeforeAnswerEntryOpens();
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
    void loggingOnlyAfterAStart_data();
    void loggingOnlyAfterAStart();
    void resetDuringAnExerciseKeepsCursorAndNotes();
};

// Guards against a start-up state that accepts answers or shows a grade before any exercise.
void TestDrillAnswers::startUpValues() {
    AnswerRig rig;
    const auto& e = rig.drill.etat();
    QCOMPARE(e.cle, 0);
    QCOMPARE(e.niveau, 2);
    QCOMPARE(e.questions + e.justes + e.fausses, 0);
    QCOMPARE(e.moyenne, drill::SANS_MOYENNE);
    QCOMPARE(rig.reponses(), QList<int>(8, V));
    QCOMPARE(e.curseur, 0);
    QVERIFY(!e.encours);
    QCOMPARE(rig.display.count("showStartButton"), 1);
    QCOMPARE(rig.display.count("effacenotes"), 1);
    QVERIFY(rig.display.calls.back() == "affiche");
}

// Guards against a start that does not count the exercise before the tally is shown, leaves
// it idle, draws other notes than it keeps, or keeps the last exercise's answers.
void TestDrillAnswers::startingAnExercise() {
    AnswerRig rig;
    rig.start();
    rig.play("R");
    rig.drill.corrige();
    rig.display.calls.clear();
    std::vector<int> drawn;
    rig.drill.startExercise([&](int i, int degre) {
        QCOMPARE(i, static_cast<int>(drawn.size()) + 1);
        drawn.push_back(degre);
    });
    const auto& e = rig.drill.etat();
    QCOMPARE(e.questions, 2);
    QCOMPARE(rig.display.calls, std::vector<std::string>{"affiche"});
    QVERIFY(e.encours);
    QCOMPARE(drawn.size(), std::size_t(8));
    for (int i = 1; i <= 8; ++i) {
        QCOMPARE(e.solution[i], drawn[i - 1]);
    }
    QCOMPARE(rig.reponses(), QList<int>(8, V));
    QCOMPARE(e.justes + e.fausses, 8);
}

// Guards against a start that moves the cursor before answer entry opens: until then a press
// meets the cursor the last exercise left.
void TestDrillAnswers::answersBeforeAnswerEntryOpens_data() {
    QTest::addColumn<int>("previousAnswers"); // -1: no exercise before
    QTest::addColumn<QList<int>>("reponses");
    QTest::newRow("first exercise: nothing stored") << -1 << QList<int>(8, V);
    QTest::newRow("cursor left at slot 3") << 2 << QList<int>{V, V, 4, V, V, V, V, V};
    QTest::newRow("cursor left at 9: nothing stored") << 8 << QList<int>(8, V);
}

void TestDrillAnswers::answersBeforeAnswerEntryOpens() {
    QFETCH(int, previousAnswers);
    QFETCH(QList<int>, reponses);
    AnswerRig rig;
    if (previousAnswers >= 0) {
        rig.start();
        for (int i = 0; i < previousAnswers; ++i) {
            rig.play("R");
        }
        rig.drill.corrige();
    }
    rig.drill.startExercise([](int, int) {});
    rig.play("4");
    QCOMPARE(rig.reponses(), reponses);
    rig.drill.openAnswers();
    QCOMPARE(rig.drill.etat().curseur, 1);
    rig.play("0");
    QCOMPARE(rig.reponses().mid(1), reponses.mid(1));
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
    AnswerRig rig;
    rig.start();
    for (const QString& a : actions) {
        rig.play(a);
    }
    QCOMPARE(rig.drill.etat().curseur, curseur);
    QCOMPARE(rig.reponses(), reponses);
}

// Guards against answers, erasing or grading acting when no exercise is running.
void TestDrillAnswers::pressesWhileIdleChangeNothing_data() {
    QTest::addColumn<bool>("afterAnExercise");
    QTest::newRow("before any exercise") << false;
    QTest::newRow("after a graded exercise") << true;
}

void TestDrillAnswers::pressesWhileIdleChangeNothing() {
    QFETCH(bool, afterAnExercise);
    AnswerRig rig;
    if (afterAnExercise) {
        rig.start();
        rig.play("2");
        rig.drill.corrige();
    }
    const drill::Etat before = rig.drill.etat();
    const auto callsBefore = rig.display.calls.size();
    for (const QString& a : QStringList{"0", "6", "E", "M10,10"}) {
        rig.play(a);
    }
    rig.drill.corrige();
    QCOMPARE(rig.drill.etat().curseur, before.curseur);
    QVERIFY(rig.drill.etat().reponses == before.reponses);
    QCOMPARE(rig.drill.etat().justes, before.justes);
    QCOMPARE(rig.drill.etat().fausses, before.fausses);
    QCOMPARE(rig.drill.etat().moyenne, before.moyenne);
    QCOMPARE(rig.display.calls.size(), callsBefore);
}

// Guards against wrong counts or grades, and against empty or mouse answers matching a note.
void TestDrillAnswers::grading_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("secondNote"); // note index that note 2 must have; -1: any
    QTest::addColumn<int>("justes");
    QTest::addColumn<double>("grade");
    const QStringList all(8, "R");
    QTest::newRow("no answer") << QStringList{} << -1 << 0 << 0.0;
    QTest::newRow("eight right") << all << -1 << 8 << 20.0;
    QTest::newRow("seven right, last empty") << all.mid(0, 7) << -1 << 7 << 17.5;
    QTest::newRow("five right") << all.mid(0, 5) << -1 << 5 << 12.5;
    QTest::newRow("mouse cell 12 is wrong") << QStringList{"M550,90"} << -1 << 0 << 0.0;
    QTest::newRow("mouse cell 1 names RE") << QStringList{"R", "M10,10"} << 1 << 2 << 5.0;
}

void TestDrillAnswers::grading() {
    QFETCH(QStringList, actions);
    QFETCH(int, secondNote);
    QFETCH(int, justes);
    QFETCH(double, grade);
    AnswerRig rig;
    if (secondNote >= 0) {
        QVERIFY(rig.startUntilNote(2, secondNote));
    } else {
        rig.start();
    }
    for (const QString& a : actions) {
        rig.play(a);
    }
    rig.drill.corrige();
    const auto& e = rig.drill.etat();
    QCOMPARE(e.justes, justes);
    QCOMPARE(e.fausses, 8 - justes);
    QVERIFY(!e.encours);
    QCOMPARE(rig.display.grades, std::vector<double>{grade});
    QCOMPARE(e.moyenne, grade); // first exercise after a reset: the average is its grade
    QCOMPARE(rig.display.calls.back(), std::string("affiche"));
}

// Guards against averaging grades wrongly over several exercises or rounding its text.
void TestDrillAnswers::averageOverSeveralExercises_data() {
    QTest::addColumn<QList<int>>("rightPerExercise");
    QTest::addColumn<QString>("text");
    QTest::newRow("15 and 20") << QList<int>{6, 8} << "17,5";
    QTest::newRow("17 right in three") << QList<int>{8, 8, 1} << "14,16";
    QTest::newRow("8 right in three") << QList<int>{8, 0, 0} << "6,666";
    QTest::newRow("1 right in three") << QList<int>{1, 0, 0} << "0,833";
}

void TestDrillAnswers::averageOverSeveralExercises() {
    QFETCH(QList<int>, rightPerExercise);
    QFETCH(QString, text);
    AnswerRig rig;
    for (int right : rightPerExercise) {
        rig.start();
        for (int i = 0; i < right; ++i) {
            rig.play("R");
        }
        rig.drill.corrige();
    }
    QCOMPARE(QString::fromStdString(drill::reeltexte(rig.drill.etat().moyenne, 5, ",")), text);
}

// Guards against logging an empty tally, logging after the change or after the reset (the line
// would name the new clef or count nothing), or keeping the tally.
void TestDrillAnswers::settingsChangeLogsThenResets() {
    AnswerRig rig;
    rig.drill.changeLevel(1);
    QCOMPARE(rig.log.attempts, 0);
    QCOMPARE(rig.drill.etat().niveau, 1);

    rig.start();
    rig.play("R");
    rig.drill.corrige();
    rig.start(); // left running: it is logged, then dropped
    rig.display.calls.clear();
    rig.drill.changeClef(2);
    QCOMPARE(rig.log.appended.size(), std::size_t(1));
    const drill::Etat& logged = rig.log.appended.front();
    QCOMPARE(logged.cle, 0);
    QCOMPARE(logged.niveau, 1);
    QCOMPARE(logged.questions, 2);
    QCOMPARE(logged.justes, 1);
    QCOMPARE(logged.fausses, 7);
    QCOMPARE(rig.display.count("showClef"), 1);
    QCOMPARE(rig.display.calls.back(), std::string("affiche"));
    const auto& e = rig.drill.etat();
    QCOMPARE(e.cle, 2);
    QCOMPARE(e.niveau, 1);
    QCOMPARE(e.questions + e.justes + e.fausses, 0);
    QCOMPARE(e.moyenne, drill::SANS_MOYENNE);
    QVERIFY(!e.encours);
    QCOMPARE(rig.reponses(), QList<int>(8, V));
}

// Guards against a failed results append still changing the clef or losing the tally.
void TestDrillAnswers::failedLogAbandonsTheChange() {
    AnswerRig rig;
    rig.start();
    rig.play("R");
    rig.drill.corrige();
    rig.log.fails = true;
    rig.display.calls.clear();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, rig.drill.changeClef(2));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, rig.drill.changeLevel(7));
    QCOMPARE(rig.log.attempts, 2);
    QCOMPARE(rig.display.calls, std::vector<std::string>{});
    QCOMPARE(rig.drill.etat().cle, 0);
    QCOMPARE(rig.drill.etat().niveau, 2);
    QCOMPARE(rig.drill.etat().questions, 1);
    QCOMPARE(rig.drill.etat().justes, 1);
}

// Guards against closing that logs an empty tally, misses a started exercise, or changes the
// state it logs.
void TestDrillAnswers::loggingOnlyAfterAStart_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("graded");
    QTest::addColumn<int>("lines");
    QTest::newRow("nothing started") << false << false << 0;
    QTest::newRow("one exercise still running") << true << false << 1;
    QTest::newRow("one exercise graded") << true << true << 1;
}

void TestDrillAnswers::loggingOnlyAfterAStart() {
    QFETCH(bool, started);
    QFETCH(bool, graded);
    QFETCH(int, lines);
    AnswerRig rig;
    if (started) {
        rig.start();
    }
    if (graded) {
        rig.drill.corrige();
    }
    const drill::Etat before = rig.drill.etat();
    rig.drill.logIfStarted();
    QCOMPARE(static_cast<int>(rig.log.appended.size()), lines);
    if (lines > 0) {
        QCOMPARE(rig.log.appended.front().questions, 1);
    }
    QCOMPARE(rig.drill.etat().questions, before.questions);
    QCOMPARE(rig.drill.etat().encours, before.encours);
}

// Guards against a reset that moves the cursor or clears the notes, which the flows rely on.
void TestDrillAnswers::resetDuringAnExerciseKeepsCursorAndNotes() {
    AnswerRig rig;
    rig.start();
    rig.play("0");
    rig.play("1");
    const auto solution = rig.drill.etat().solution;
    rig.drill.init();
    QCOMPARE(rig.drill.etat().curseur, 3);
    QVERIFY(rig.drill.etat().solution == solution);
    QVERIFY(!rig.drill.etat().encours);
    rig.play("2");
    rig.play("E");
    QCOMPARE(rig.reponses(), QList<int>(8, V));
}

QTEST_GUILESS_MAIN(TestDrillAnswers)
#include "test_drill_answers.moc"
