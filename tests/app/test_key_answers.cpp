// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "keyanswers.h"

#include "tables.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <thread>
#include <vector>

namespace {
constexpr int middleC = 60;

// The key for note name `name` (0 DO .. 6 SI) in the octave of middle C.
int keyOf(int name) {
    constexpr int semitones[7]{0, 2, 4, 5, 7, 9, 11};
    return middleC + semitones[name];
}

// The key that names note `slot` of the exercise as answerRight or answerWrong does.
int keyFor(FormFixture& f, int slot, bool right = true) {
    const int name = f.form().drill().numnote(f.etat().solution[slot]);
    return keyOf(right ? name : (name + 1) % 7);
}
} // namespace

class TestKeyAnswers : public QObject {
    Q_OBJECT

  private slots:
    void keyArrivingAtEachMoment_data();
    void keyArrivingAtEachMoment();
    void keysAnswerAgainAfterTheMenu();
    void stormFromAnotherThread();
    void resultsAsWithTheSameClicks();
};

void TestKeyAnswers::keyArrivingAtEachMoment_data() {
    QTest::addColumn<QString>("arrives");
    QTest::addColumn<QString>("thenBeforeHandled"); // what happens between arrival and handling
    QTest::addColumn<bool>("answers");

    QTest::newRow("before the first exercise") << "idle"
                                               << "" << false;
    QTest::newRow("during the pause, handled once answers are taken") << "pause"
                                                                      << "" << false;
    QTest::newRow("while answers are taken") << "answering"
                                             << "" << true;
    QTest::newRow("while answers are taken, a validation first") << "answering"
                                                                 << "Button10" << false;
    QTest::newRow("while answers are taken, a clef change first") << "answering"
                                                                  << "menu" << false;
    QTest::newRow("while answers are taken, the close first") << "answering"
                                                              << "BitBtn5" << false;
    QTest::newRow("while the menu is open") << "menu"
                                            << "" << false;
    QTest::newRow("after the validation") << "graded"
                                          << "" << false;
    QTest::newRow("after the validation, a new start first") << "graded"
                                                             << "BitBtn1" << false;
}

// Guards against a key kept for later: judged when it arrives, a key answers only if the note
// buttons took answers then and still do when the window's thread gets to it.
void TestKeyAnswers::keyArrivingAtEachMoment() {
    QFETCH(QString, arrives);
    QFETCH(QString, thenBeforeHandled);
    QFETCH(bool, answers);

    FormFixture f;
    f.form().show();
    app::KeyAnswers keys(f.form());
    const auto press = [&] { keys.keyPressed(keyOf(2)); };
    if (arrives == "pause") {
        f.duringPause = press;
    }
    if (arrives == "menu") {
        f.menuChooser = [&](QMenu&, QPoint) -> QAction* {
            press();
            return nullptr;
        };
    }
    if (arrives != "idle") {
        f.click("BitBtn1");
    }
    if (arrives == "graded") {
        f.click("Button10");
    }
    if (arrives == "answering" || arrives == "graded") {
        press();
    }
    if (arrives == "menu") {
        f.click("Button1");
    }
    if (thenBeforeHandled == "menu") {
        f.chooseMenuEntry(QStringLiteral("CldUt41"));
        f.click("Button1");
    } else if (!thenBeforeHandled.isEmpty()) {
        f.click(thenBeforeHandled.toLatin1().constData());
    }
    const int slot = f.etat().curseur;
    const auto before = f.etat().reponses;
    QCoreApplication::processEvents();
    if (answers) {
        QCOMPARE(f.etat().reponses[slot], 2);
        QCOMPARE(f.answerRow().at(slot - 1), "MI");
        QCOMPARE(f.etat().curseur, slot + 1);
    } else {
        QCOMPARE(f.etat().reponses, before);
        QCOMPARE(f.etat().curseur, slot);
    }
}

// Guards against the menu leaving the keys shut out once it has closed on no choice.
void TestKeyAnswers::keysAnswerAgainAfterTheMenu() {
    FormFixture f;
    f.form().show();
    app::KeyAnswers keys(f.form());
    f.click("BitBtn1");
    f.click("Button1");
    keys.keyPressed(keyFor(f, 1));
    QCoreApplication::processEvents();
    QCOMPARE(f.etat().curseur, 2);
    QCOMPARE(f.etat().reponses[1], f.form().drill().numnote(f.etat().solution[1]));
}

// Guards against a flood of keys from a MIDI thread giving more answers than the exercise
// takes, losing their order, or growing without bound while the window's thread is busy.
void TestKeyAnswers::stormFromAnotherThread() {
    FormFixture f;
    f.form().show();
    app::KeyAnswers keys(f.form());
    f.click("BitBtn1");
    std::vector<int> sent;
    for (int k = 0; k < 1'000; ++k) {
        sent.push_back(k % 12 + 12 * (k % 10));
    }
    std::thread midi([&] {
        for (const int key : sent) {
            keys.keyPressed(key);
        }
    });
    midi.join();
    QCoreApplication::processEvents();
    std::vector<int> expected;
    for (const int key : sent) {
        constexpr int names[12]{0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
        if (names[key % 12] >= 0 && expected.size() < 8) {
            expected.push_back(names[key % 12]);
        }
    }
    QCOMPARE(std::vector<int>(f.etat().reponses.begin() + 1, f.etat().reponses.end()), expected);
    QCOMPARE(f.etat().curseur, 9);
    QVERIFY(f.form().keyGate().admit().has_value()); // every ticket redeemed: room again
}

// Guards against keys and clicks grading or logging differently: the same answers, once from
// keys and once from the buttons, leave the same results file.
void TestKeyAnswers::resultsAsWithTheSameClicks() {
    FormFixture byKeys;
    FormFixture byClicks;
    byKeys.form().show();
    byClicks.form().show();
    app::KeyAnswers keys(byKeys.form());
    for (int exercise = 0; exercise < 3; ++exercise) {
        byKeys.click("BitBtn1");
        byClicks.click("BitBtn1");
        QCOMPARE(byKeys.etat().solution, byClicks.etat().solution);
        for (int slot = 1; slot <= 8; ++slot) {
            const bool right = slot <= 2 + 2 * exercise;
            // Any octave names the same note.
            keys.keyPressed(keyFor(byKeys, slot, right) + 12 * (slot - 4));
            if (right) {
                byClicks.answerRight(slot);
            } else {
                byClicks.answerWrong(slot);
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(byKeys.answerRow(), byClicks.answerRow());
        byKeys.click("Button10");
        byClicks.click("Button10");
    }
    byKeys.click("BitBtn5");
    byClicks.click("BitBtn5");
    QCOMPARE(byKeys.resultLines().size(), 2);
    QCOMPARE(byKeys.resultLines(), byClicks.resultLines());
}

QTEST_MAIN(TestKeyAnswers)
#include "test_key_answers.moc"
