// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "services.h"
#include "statustexts.h"
#include "tables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {
const QLocale french(QLocale::French, QLocale::France);
const QLocale english(QLocale::English, QLocale::UnitedStates);
} // namespace

class TestExerciseFlow : public QObject {
    Q_OBJECT

  private slots:
    void wholeExercise_data();
    void wholeExercise();
    void averageTexts_data();
    void averageTexts();
    void validationOutsideAnExercise();
    void pauseLength_data();
    void pauseLength();
    void realPauseBlocksTheWindow();
    void inputQueuedDuringThePause_data();
    void inputQueuedDuringThePause();
    void twoQuickValidationsGradeOnce();
    void burstOfQueuedValidations_data();
    void burstOfQueuedValidations();
    void keysAfterTheStartButtonHides();
    void queuedPressOnTheHiddenStartButton();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void notesOnScreen();
    void answerLabelForEveryValue_data();
    void answerLabelForEveryValue();
};

void TestExerciseFlow::wholeExercise_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("average");

    QTest::newRow("fr, eight right") << french << 8 << 8 << "20"
                                     << "20";
    QTest::newRow("fr, seven right") << french << 7 << 8 << "17,5"
                                     << "17,5";
    QTest::newRow("fr, five right") << french << 5 << 8 << "12,5"
                                    << "12,5";
    QTest::newRow("fr, none right") << french << 0 << 8 << "0"
                                    << "0";
    QTest::newRow("fr, no answer") << french << 0 << 0 << "0"
                                   << "0";
    QTest::newRow("en, seven right") << english << 7 << 8 << "17.5"
                                     << "17.5";
    QTest::newRow("en, three of four answers") << english << 3 << 4 << "7.5"
                                               << "7.5";
}

// Guards against a wrong order or text in the start and validation flows as the pupil sees
// them through the real buttons: prompts, answer and solution rows, grade and tally texts.
void TestExerciseFlow::wholeExercise() {
    QFETCH(QLocale, locale);
    QFETCH(int, right);
    QFETCH(int, given);
    QFETCH(QString, grade);
    QFETCH(QString, average);

    FormFixture f(locale);
    f.form().show();
    f.click("BitBtn1");
    QCOMPARE(f.pauses, std::vector<int>{5400});
    QCOMPARE(f.text("Label9"), QString());
    QCOMPARE(f.text("Label10"), app::answerPrompt);
    QCOMPARE(f.text("Label3"), "Questions: 1");
    QVERIFY(!f.button("BitBtn1")->isVisible());
    QCOMPARE(f.answerRow(), QStringList(8, QString()));

    QStringList expectedAnswers(8, QString());
    for (int slot = 1; slot <= given; ++slot) {
        const int rightIndex = f.form().drill().numnote(f.etat().solution[slot]);
        if (slot <= right) {
            f.answerRight(slot);
        } else {
            f.answerWrong(slot);
        }
        expectedAnswers[slot - 1] =
            app::noteName(slot <= right ? rightIndex : (rightIndex + 1) % 7);
        QCOMPARE(f.answerRow(), expectedAnswers);
    }
    f.click("Button10");

    QStringList expectedSolution;
    for (int slot = 1; slot <= 8; ++slot) {
        expectedSolution << app::noteName(f.form().drill().numnote(f.etat().solution[slot]));
    }
    QCOMPARE(f.solutionRow(), expectedSolution);
    QCOMPARE(f.answerRow(), expectedAnswers);
    QCOMPARE(f.text("Label6"), "Note pour cet exercice: " + grade + " /20");
    QCOMPARE(f.text("Label8"), "Moyenne:" + average);
    QCOMPARE(f.text("Label4"), "Justes : " + QString::number(right));
    QCOMPARE(f.text("Label5"), "Fausses : " + QString::number(8 - right));
    QCOMPARE(f.text("Label10"), app::answerPrompt);
    QVERIFY(f.button("BitBtn1")->isVisible());

    // The next start clears the last exercise's texts but keeps the tally.
    f.click("BitBtn1");
    QCOMPARE(f.text("Label6"), QString());
    QCOMPARE(f.solutionRow(), QStringList(8, QString()));
    QCOMPARE(f.text("Label3"), "Questions: 2");
    QCOMPARE(f.text("Label8"), "Moyenne:" + average);
}

void TestExerciseFlow::averageTexts_data() {
    QTest::addColumn<QList<int>>("rightPerExercise");
    QTest::addColumn<QString>("average");

    QTest::newRow("15 right in two") << QList<int>{8, 7} << "18,75";
    QTest::newRow("16 right in three, 13.333") << QList<int>{6, 5, 5} << "13,33";
    QTest::newRow("8 right in three, cut not rounded") << QList<int>{3, 3, 2} << "6,666";
    QTest::newRow("1 right in three") << QList<int>{1, 0, 0} << "0,833";
    QList<int> thirteen(25, 0);
    std::fill_n(thirteen.begin(), 13, 1);
    QTest::newRow("13 right in 25, 40-bit average") << thirteen << "1,299";
    QList<int> twelve(25, 0);
    std::fill_n(twelve.begin(), 12, 1);
    QTest::newRow("12 right in 25, 40-bit average") << twelve << "1,200";
}

// Guards against an average written from a full-precision value, rounded instead of cut, or
// with the wrong decimal separator.
void TestExerciseFlow::averageTexts() {
    QFETCH(QList<int>, rightPerExercise);
    QFETCH(QString, average);

    FormFixture f;
    for (int right : rightPerExercise) {
        f.runExercise(right);
    }
    QCOMPARE(f.text("Label8"), "Moyenne:" + average);
    QCOMPARE(f.text("Label3"), "Questions: " + QString::number(rightPerExercise.size()));
}

// Guards against validation acting with no exercise running: before the first one, after a
// graded one and after a reset.
void TestExerciseFlow::validationOutsideAnExercise() {
    FormFixture f;
    f.click("Button10");
    QCOMPARE(f.solutionRow(), QStringList(8, QString()));
    QCOMPARE(f.text("Label8"), "Note  :");

    f.runExercise(8);
    const QString grade = f.text("Label6");
    f.click("Button10");
    QCOMPARE(f.text("Label4"), "Justes : 8");
    QCOMPARE(f.text("Label6"), grade);

    f.click("BitBtn1");
    f.form().Trsfacile1Click();
    f.click("Button10");
    QCOMPARE(f.solutionRow(), QStringList(8, QString()));
    QCOMPARE(f.text("Label5"), "Fausses : 0");
    QCOMPARE(f.text("Label8"), "Note  :");
}

void TestExerciseFlow::pauseLength_data() {
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("ms");

    QTest::newRow("1") << 1 << 4800;
    QTest::newRow("2") << 2 << 5400;
    QTest::newRow("3") << 3 << 6000;
    QTest::newRow("5") << 5 << 7200;
    QTest::newRow("7") << 7 << 8400;
}

// Guards against a memorisation pause of the wrong length for a level.
void TestExerciseFlow::pauseLength() {
    QFETCH(int, niveau);
    QFETCH(int, ms);

    FormFixture f;
    f.form().drill().changeLevel(niveau);
    f.click("BitBtn1");
    QCOMPARE(f.pauses, std::vector<int>{ms});
}

// Guards against a pause that lets the window handle input or that is shorter than the level
// asks: with the program's own pause, a click queued at its start is handled only at its end.
void TestExerciseFlow::realPauseBlocksTheWindow() {
    FormFixture f;
    f.form().show();
    TickingClock unused;
    const std::function<void(int)> realPause = app::realServices(unused).pause;
    QElapsedTimer clock;
    qint64 handledAfter = -1;
    f.duringPause = [&] {
        postClick(f.button("Button10"));
        clock.start();
        realPause(f.pauses.back()); // the length the start flow asked for at level 2
    };
    QObject::connect(f.button("Button10"), &QAbstractButton::clicked, &f.form(),
                     [&] { handledAfter = clock.elapsed(); });
    f.click("BitBtn1");
    QVERIFY2(handledAfter >= 5400, qPrintable(QString::number(handledAfter)));
    // The validation handled at the last processing point graded the exercise there.
    QCOMPARE(f.text("Label5"), "Fausses : 8");
}

void TestExerciseFlow::inputQueuedDuringThePause_data() {
    QTest::addColumn<int>("previousAnswers"); // -1: no exercise before
    QTest::addColumn<QString>("queued");
    QTest::addColumn<int>("slot3");  // reponses[3] after the start flow
    QTest::addColumn<int>("graded"); // justes + fausses after the start flow
    QTest::addColumn<bool>("encours");
    QTest::addColumn<int>("logged"); // lines in the results file

    QTest::newRow("note press, first exercise: nothing stored")
        << -1 << "Button4" << int(drill::VIDE) << 0 << true << 0;
    QTest::newRow("note press, cursor left at slot 3") << 2 << "Button4" << 2 << 8 << true << 0;
    QTest::newRow("note press, cursor left at 9: nothing stored")
        << 8 << "Button4" << int(drill::VIDE) << 8 << true << 0;
    QTest::newRow("validation grades at once")
        << 2 << "Button10" << int(drill::VIDE) << 16 << false << 0;
    QTest::newRow("settings change logs and drops the exercise")
        << 2 << "Button1" << int(drill::VIDE) << 0 << false << 2;
    QTest::newRow("close button logs and closes there")
        << 2 << "BitBtn5" << int(drill::VIDE) << 8 << true << 2;
}

// Guards against input made during the pause being lost, handled before the pause, or handled
// with the wrong state: it must meet the previous exercise's cursor at the processing point.
void TestExerciseFlow::inputQueuedDuringThePause() {
    QFETCH(int, previousAnswers);
    QFETCH(QString, queued);
    QFETCH(int, slot3);
    QFETCH(int, graded);
    QFETCH(bool, encours);
    QFETCH(int, logged);

    FormFixture f;
    f.form().show();
    f.chooseMenuEntry("CldUt41");
    if (previousAnswers >= 0) {
        f.runExercise(0, previousAnswers);
    }
    f.duringPause = [&] { postClick(f.button(qPrintable(queued))); };
    f.click("BitBtn1");

    QCOMPARE(f.etat().reponses[3], slot3);
    QCOMPARE(f.answerRow()[2], app::answerText(slot3));
    QCOMPARE(f.etat().justes + f.etat().fausses, graded);
    QCOMPARE(f.resultLines().size(), logged);
    QCOMPARE(f.etat().encours, encours);
    QCOMPARE(f.etat().curseur, 1);
    QCOMPARE(f.text("Label10"), app::answerPrompt); // the flow finished its own steps
    QCOMPARE(f.form().isVisible(), queued != "BitBtn5");

    // The pupil's answers start again at slot 1 and leave the stored one in place; once the
    // window has closed, no answer is taken.
    f.answerRight(1);
    QCOMPARE(f.etat().reponses[3], slot3);
    QCOMPARE(f.etat().curseur, encours && queued != "BitBtn5" ? 2 : 1);
}

// Guards against an exercise graded twice when a second validation is handled at the first
// validation's processing point.
void TestExerciseFlow::twoQuickValidationsGradeOnce() {
    FormFixture f;
    f.click("BitBtn1");
    postClick(f.button("Button10"));
    postClick(f.button("Button10"));
    QCoreApplication::processEvents();
    QCOMPARE(f.etat().justes + f.etat().fausses, 8);
    QCOMPARE(f.text("Label5"), "Fausses : 8");
    QCOMPARE(f.text("Label8"), "Moyenne:0");
}

void TestExerciseFlow::burstOfQueuedValidations_data() {
    QTest::addColumn<int>("presses");

    QTest::newRow("2,000") << 2'000;
    QTest::newRow("20,000") << 20'000;
}

// Guards against each of thousands of validation presses queued during the pause running
// inside the previous one's processing point, which overflows the stack; and against any of
// them grading again, or a note press queued after them being handled before them.
void TestExerciseFlow::burstOfQueuedValidations() {
    QFETCH(int, presses);

    FormFixture f;
    f.form().show();
    f.runExercise(0, 2); // leaves the cursor at slot 3
    f.duringPause = [&] {
        for (int k = 0; k < presses; ++k) {
            postClick(f.button("Button10"));
        }
        postClick(f.button("Button4"));
    };
    QElapsedTimer clock;
    clock.start();
    f.click("BitBtn1");
    qInfo("%d queued validation presses handled in %lld ms", presses, clock.elapsed());

    QCOMPARE(f.etat().questions, 2);
    QCOMPARE(f.etat().justes + f.etat().fausses, 16);
    QVERIFY(!f.etat().encours);
    QCOMPARE(f.etat().reponses[3], int(drill::VIDE)); // the note press came after the grading
    QCOMPARE(f.etat().curseur, 1);
    QCOMPARE(f.text("Label10"), app::answerPrompt);
    QVERIFY(!f.button("BitBtn1")->isHidden());
}

// Guards against the keyboard focus passing from the start button, hidden by the start, to
// the next button in tab order, the close button, where a Space ends the program and logs
// the tally, and against Space, Return or Enter acting on the window during the pause or
// after it; Tab must still move through the buttons in their order.
void TestExerciseFlow::keysAfterTheStartButtonHides() {
    FormFixture f;
    f.form().show();
    f.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form()));
    f.button("BitBtn1")->setFocus();
    f.duringPause = [] {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QCoreApplication::postEvent(QApplication::focusWidget(),
                                            new QKeyEvent(type, key, Qt::NoModifier));
            }
        }
    };
    f.click("BitBtn1");
    QCOMPARE(QApplication::focusWidget(), &f.form());
    QCOMPARE(f.etat().questions, 1);
    QVERIFY(f.etat().encours);

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QVERIFY(f.form().isVisible());
    QCOMPARE(f.programEnds, 0);
    QVERIFY(f.resultLines().isEmpty());
    QCOMPARE(f.etat().questions, 1);
    QVERIFY(f.etat().encours);

    QStringList tabbed;
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(tabbed, QStringList({"BitBtn5", "Button1", "Button2"}));
}

// Guards against a press made where the start button was while it was hidden pressing it once
// a validation handled at a processing point shows it again: a second exercise would start
// inside that validation and leave the window stuck. The press meets the window as it stood
// (the frame there swallows it), and the start button takes presses again once the window
// waits for input.
void TestExerciseFlow::queuedPressOnTheHiddenStartButton() {
    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    app::PushButton* start = f.button("BitBtn1");
    const QPoint startButton = start->geometry().center();
    f.duringPause = [&] {
        postClick(f.button("Button10"));
        postWindowClick(&f.form(), startButton);
    };
    int pressed = 0;
    connect(start, &QAbstractButton::pressed, this, [&pressed] { ++pressed; });
    f.click("BitBtn1");
    f.duringPause = nullptr;
    QCoreApplication::sendPostedEvents(); // anything still queued

    QCOMPARE(pressed, 1); // the start itself
    QCOMPARE(f.etat().questions, 1);
    QCOMPARE(f.etat().justes + f.etat().fausses, 8); // the exercise graded, once
    QVERIFY(!f.etat().encours);
    QVERIFY(!start->isHidden());

    QEventLoop idle; // the window waits for input, as between a pupil's presses
    QTimer::singleShot(20, &idle, &QEventLoop::quit);
    idle.exec();
    postWindowClick(&f.form(), startButton);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(pressed, 2);
    QCOMPARE(f.etat().questions, 2);
    QVERIFY(f.etat().encours);
}

void TestExerciseFlow::enterPressesTheFocusedButton_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("Enter on the keypad")
        << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
}

// Guards against Return and Enter doing nothing on a focused button, as Qt has them outside
// dialogs, where the pupil's platform presses the button.
void TestExerciseFlow::enterPressesTheFocusedButton() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    FormFixture f;
    f.form().show();
    f.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form()));

    f.button("BitBtn1")->setFocus();
    QTest::keyClick(f.button("BitBtn1"), key, modifiers);
    QCOMPARE(f.etat().questions, 1);
    f.button("Button4")->setFocus();
    QTest::keyClick(f.button("Button4"), key, modifiers);
    QCOMPARE(f.etat().reponses[1], 2);
    f.button("Button10")->setFocus();
    QTest::keyClick(f.button("Button10"), key, modifiers);
    QVERIFY(!f.etat().encours);
    QCOMPARE(f.etat().justes + f.etat().fausses, 8);
}

// Guards against notes that do not show during the pause, are not wiped before the answers,
// or reappear elsewhere at validation: the centre of each head is checked on the window.
void TestExerciseFlow::notesOnScreen() {
    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    const QImage bare = f.form().grab().toImage();
    auto heads = [&f](const QImage& shot) {
        QList<QColor> colours;
        for (int i = 1; i <= 8; ++i) {
            colours << shot.pixelColor(25 + 60 * i + 30, 96 - 3 * f.etat().solution[i]);
        }
        return colours;
    };
    const QList<QColor> ink(8, QColor(Qt::black));
    QList<QColor> duringPause;
    f.duringPause = [&] { duringPause = heads(f.form().grab().toImage()); };
    f.click("BitBtn1");
    QCOMPARE(duringPause, ink);
    QCOMPARE(heads(f.form().grab().toImage()), heads(bare));
    f.click("Button10");
    QCOMPARE(heads(f.form().grab().toImage()), ink);
}

void TestExerciseFlow::answerLabelForEveryValue_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("DO") << 0 << "DO";
    QTest::newRow("SI") << 6 << "SI";
    QTest::newRow("mouse cell 7") << 7 << "?";
    QTest::newRow("empty") << int(drill::VIDE) << "";
    QTest::newRow("mouse cell 37") << 37 << "?";
}

// Guards against an answer label failing or showing a wrong name for a mouse cell value.
void TestExerciseFlow::answerLabelForEveryValue() {
    QFETCH(int, value);
    QFETCH(QString, text);

    FormFixture f;
    f.click("BitBtn1");
    f.form().drill().ajouterep(value);
    QCOMPARE(f.answerRow().first(), text);
}

QTEST_MAIN(TestExerciseFlow)
#include "test_exercise_flow.moc"
