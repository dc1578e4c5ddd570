// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's session with the real program in a real window, driven only through the X server.
#include "drillwindowtest.h"
#include "pictures.h"
#include "staffreader.h"
#include "tables.h"
#include "windowlook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>

namespace {

using namespace e2e;

constexpr int startUpRounds = 9;

QString joined(const QList<qint64>& values) {
    QStringList texts;
    for (const qint64 value : values) {
        texts << QString::number(value);
    }
    return texts.join(u' ');
}

// Peak resident memory of a process, in KiB.
long peakMemory(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

} // namespace

class TestE2eSession : public DrillWindowTest {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pupilSession();
    void closeThenSettingsDuringThePause();
    void burstOfValidationsDuringThePause_data();
    void burstOfValidationsDuringThePause();
    void keysAfterAStartDoNothing();
    void queuedPressOnTheHiddenStartButton();
    void windowDestroyedByAnotherClient_data();
    void windowDestroyedByAnotherClient();
    void qtTakesNoArguments();
    void startUpCostAgainstAMinimalWindow();
    void cleanupTestCase();

  private:
    void playExercise(int cle, int wrong);
    long peakThroughOneExercise(const QProcess& process);
    bool launchAndStart(QProcess& process, QElapsedTimer& clock);
    void checkEndedWithOneLine(const QProcess& process, qsizetype linesBefore, const char* tally);
    qint64 whenWindowGone(const QElapsedTimer& clock, qint64 limitMs) const;

    QProcess program_;
    qint64 startUpMs_ = -1;
    QMap<int, qint64> burstHandledMs_; // presses queued -> time to handle them after the pause
};

void TestE2eSession::initTestCase() {
    QVERIFY2(x_.isOpen(), "no X display: run under xvfb-run");
    QVERIFY(home_.isValid());
}

// Starts the real program and its first exercise; `clock` runs from just before the press on
// the start button, so that the pause ends no earlier than its length on it.
bool TestE2eSession::launchAndStart(QProcess& process, QElapsedTimer& clock) {
    if (!launch(process)) {
        return false;
    }
    clock.start();
    click(startButton);
    return true;
}

// The program ended normally and appended exactly one line, ending with `tally`.
void TestE2eSession::checkEndedWithOneLine(const QProcess& process, qsizetype linesBefore,
                                           const char* tally) {
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QList<QByteArray> lines = tallyLines();
    QCOMPARE(lines.size(), linesBefore + 1);
    QVERIFY2(lines.last().endsWith(QByteArray(tally) + '\r'), lines.last().constData());
}

// Time on `clock` when the program's window has left the screen, or -1 if still there.
qint64 TestE2eSession::whenWindowGone(const QElapsedTimer& clock, qint64 limitMs) const {
    while (clock.elapsed() < limitMs) {
        if (x_.findWindow(windowTitle).isEmpty()) {
            return clock.elapsed();
        }
        QThread::msleep(5);
    }
    return -1;
}

// One exercise at level 2: the notes in view during the pause and gone after it, the answers
// (the first `wrong` of them wrong), and the notes back at the same place on validation.
void TestE2eSession::playExercise(int cle, int wrong) {
    click(startButton);
    QElapsedTimer pause;
    pause.start();
    QThread::msleep(1'500);
    const Notes notes = readNotes();
    for (int step : notes) {
        QVERIFY(step >= 1 && step <= 12); // level 2 on a single staff
    }
    waitUntilBare();
    QVERIFY2(pause.elapsed() >= 5'000,
             qPrintable(QString("notes gone after %1 ms").arg(pause.elapsed())));
    QVERIFY(staffIsBare());
    QThread::msleep(300);
    answer(notes, cle, wrong);
    click(validateButton);
    QThread::msleep(500);
    QCOMPARE(readNotes(), notes);
}

// Guards against any break in the real program as a pupil meets it: window, staff, notes in
// view during the pause and gone after it, answers, grading, the menu, closing and the log.
void TestE2eSession::pupilSession() {
    startUpMs_ = startAndWaitForPaint(program_, QCoreApplication::arguments().at(1));
    QVERIFY2(startUpMs_ >= 0, "the window never painted");

    area_ = x_.findWindow(windowTitle);
    const QSize screen = x_.screenSize();
    QCOMPARE(area_.size(), QSize(640, 480));
    QCOMPARE(area_.topLeft(), QPoint((screen.width() - 640) / 2, (screen.height() - 480) / 2));

    // The bare treble staff: five lines from x 64 to 591, no note.
    const QImage bare = window();
    for (int y = 66; y <= 90; y += 6) {
        for (int x = 64; x <= 591; ++x) {
            QVERIFY2(staffreader::isInk(bare.pixel(x, y)),
                     qPrintable(QString("staff line y %1 x %2").arg(y).arg(x)));
        }
        QVERIFY(!staffreader::isInk(bare.pixel(592, y)));
    }
    QVERIFY(staffIsBare());

    playExercise(0, 0);
    playExercise(0, 3);
    if (QTest::currentTestFailed()) {
        return;
    }

    // The menu opens at screen (200, 270); "Clé de FA" is the second of its sixteen entries,
    // which all have the same height.
    click(settingsButton);
    QThread::msleep(500);
    const QRect menu = x_.windowAt(QPoint(200, 270));
    QVERIFY2(menu.height() > 16 * 10, "no menu at (200, 270)");
    x_.click(QPoint(menu.left() + 40, menu.top() + menu.height() * 3 / 32));
    const QImage overlay = staff::picture(staff::Picture::Image2);
    const auto inkOf = [](const QImage& image) {
        QList<bool> ink;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 32; ++x) {
                ink << staffreader::isInk(image.pixel(x, y));
            }
        }
        return ink;
    };
    // Repainted at once on an idle machine; a loaded one or the sanitized build takes longer.
    QElapsedTimer repaint;
    repaint.start();
    QImage shown = window().copy(QRect(66, 47, 32, 64));
    while (inkOf(shown) != inkOf(overlay) && repaint.elapsed() < 5'000) {
        QThread::msleep(50);
        shown = window().copy(QRect(66, 47, 32, 64));
    }
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            QCOMPARE(staffreader::isInk(shown.pixel(x, y)),
                     staffreader::isInk(overlay.pixel(x, y)));
        }
    }
    QVERIFY(staffIsBare());

    playExercise(2, 0);
    if (QTest::currentTestFailed()) {
        return;
    }

    click(closeButton);
    QVERIFY(program_.waitForFinished(5'000));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);

    QFile results(home_.filePath("Clavorine/Résultats.txt"));
    QVERIFY(results.open(QIODevice::ReadOnly));
    const QByteArray content = results.readAll();
    const QList<QByteArray> lines = content.split('\n');
    QCOMPARE(lines.size(), 4); // three lines, each ended, then nothing
    QCOMPARE(lines[0], QByteArray("R\xe9sultat des tests\r"));
    const QString stamp = R"(^\d\d/\d\d/\d{4}( \d\d:\d\d:\d\d)? Lecture de cl\x{e9}s )";
    const QRegularExpression solLine(
        stamp +
        R"(en cl\x{e9} de SOL Facile , Questions: 2, Justes: 13, Fausses: 3, Note: 16,25\r$)");
    const QRegularExpression faLine(
        stamp + R"(en cl\x{e9} de FA4 Facile , Questions: 1, Justes: 8, Fausses: 0, Note: 20\r$)");
    QVERIFY2(solLine.match(QString::fromLatin1(lines[1])).hasMatch(), lines[1].constData());
    QVERIFY2(faLine.match(QString::fromLatin1(lines[2])).hasMatch(), lines[2].constData());
    QVERIFY(lines[3].isEmpty());
}

// Guards against a close handled at the end of the pause that leaves the process running, and
// against a settings press queued after it that opens the menu and logs the tally again.
void TestE2eSession::closeThenSettingsDuringThePause() {
    const qsizetype before = tallyLines().size();
    QProcess process;
    QElapsedTimer clock;
    QVERIFY(launchAndStart(process, clock));
    QThread::msleep(1'500);
    click(closeButton);
    click(settingsButton);

    const qint64 gone = whenWindowGone(clock, 3 * pauseMs);
    QVERIFY2(gone >= 0, "the window never closed");
    QVERIFY2(process.waitForFinished(10'000), "the process outlived its window by 10 s");
    const qint64 ended = clock.elapsed();
    qInfo("close and settings pressed during the pause: window gone %lld ms after the start, "
          "process ended %lld ms after that",
          gone, ended - gone);
    QVERIFY2(gone >= pauseMs, qPrintable(QString("window gone after %1 ms").arg(gone)));
    QVERIFY2(ended - gone <= 1'000, qPrintable(QString("ended %1 ms late").arg(ended - gone)));
    checkEndedWithOneLine(process, before, "Questions: 1, Justes: 0, Fausses: 0, Pas de notation");
}

void TestE2eSession::burstOfValidationsDuringThePause_data() {
    QTest::addColumn<int>("presses");

    QTest::newRow("2,000") << 2'000;
    QTest::newRow("20,000") << 20'000;
}

// Guards against thousands of validation presses queued during the pause overflowing the
// stack or taking time that grows faster than their number: a close queued after them is
// handled only once all of them are, and must find the exercise graded once.
void TestE2eSession::burstOfValidationsDuringThePause() {
    QFETCH(int, presses);
    const qsizetype before = tallyLines().size();
    QProcess process;
    QElapsedTimer clock;
    QVERIFY(launchAndStart(process, clock));
    QThread::msleep(500);
    x_.clickMany(onScreen(centreOf(validateButton)), presses);
    const qint64 queued = clock.elapsed();
    QVERIFY2(queued < pauseMs - 400, qPrintable(QString("queued after %1 ms").arg(queued)));
    click(closeButton);

    QVERIFY2(process.waitForFinished(120'000), "not finished 2 minutes after the presses");
    const qint64 handled = clock.elapsed() - pauseMs;
    checkEndedWithOneLine(process, before, "Questions: 1, Justes: 0, Fausses: 8, Note: 0");
    if (QTest::currentTestFailed()) {
        return;
    }
    qInfo("%d validation presses queued in %lld ms during the pause; they and the close were "
          "handled and the process ended %lld ms after the pause",
          presses, queued - 500, handled);
    burstHandledMs_[presses] = handled;
    if (burstHandledMs_.size() == 2) {
        // Ten times the presses: ten times the time, with room for a busy machine; a burst
        // that nests would take about a hundred times as long.
        const qint64 small = std::max<qint64>(burstHandledMs_.first(), 200);
        QVERIFY2(burstHandledMs_.last() <= 30 * small,
                 qPrintable(QString("%1 ms against %2 ms")
                                .arg(burstHandledMs_.last())
                                .arg(burstHandledMs_.first())));
    }
}

// Guards against the keyboard focus passing from the start button, hidden at the start, to the
// close button, where a Space closes the program and logs the tally. Tab still moves through
// the buttons in order: from the window, past the hidden start button, to the close button
// and then to the settings button.
void TestE2eSession::keysAfterAStartDoNothing() {
    const qsizetype before = tallyLines().size();
    QProcess process;
    QVERIFY(launch(process));
    click(startButton);
    QThread::msleep(1'000);
    x_.key("space");
    x_.key("Return");
    waitUntilBare();
    QThread::msleep(300);
    const QImage answering = window();
    x_.key("space");
    x_.key("Return");
    QVERIFY2(!process.waitForFinished(500), "a key ended the program");
    QVERIFY2(window() == answering, "a key changed the window");
    QCOMPARE(tallyLines().size(), before);

    x_.key("Tab");
    x_.key("Tab");
    x_.key("space");
    QThread::msleep(500);
    QVERIFY2(x_.windowAt(QPoint(200, 270)).height() > 16 * 10, "Tab, Tab, Space opened no menu");
    x_.key("Escape");
    QThread::msleep(300);
    QVERIFY(x_.windowAt(QPoint(200, 270)).isEmpty());

    click(closeButton);
    QVERIFY(process.waitForFinished(5'000));
    QCOMPARE(tallyLines().size(), before + 1);
}

// Guards against a press made where the start button was while it was hidden pressing it when
// a validation queued before it shows the button again: a second exercise would start inside
// the validation and be graded at once, the first one never, and the window would stay stuck
// with no start button. The pupil's timings: start, validation 1.5 s later, the hidden button
// 1 s after that, both pressed while the thread sleeps through the pause.
void TestE2eSession::queuedPressOnTheHiddenStartButton() {
    const qsizetype before = tallyLines().size();
    QProcess process;
    QElapsedTimer clock;
    QVERIFY(launchAndStart(process, clock));
    QThread::msleep(1'500);
    click(validateButton);
    QThread::msleep(1'000);
    click(startButton);
    QVERIFY2(clock.elapsed() < pauseMs - 1'000, "the presses came after the pause");
    QThread::msleep(pauseMs + 1'500 - clock.elapsed());

    // The first exercise is graded and nothing else runs: no memorisation prompt, the solution
    // under the staff, the start button in view.
    const QImage graded = window();
    QVERIFY2(!hasInk(graded, memorisationPrompt), "an exercise started inside the validation");
    QVERIFY2(hasInk(graded, firstSolutionName), "the first exercise was not graded");
    QVERIFY2(hasInk(graded, startButton), "the start button stayed hidden");

    // The window is not stuck: the start button starts an exercise, which is graded.
    click(startButton);
    QThread::msleep(1'000);
    QVERIFY2(!staffIsBare(), "the start button no longer starts an exercise");
    waitUntilBare();
    click(validateButton);
    QThread::msleep(500);
    QVERIFY2(hasInk(window(), firstSolutionName), "the second exercise was not graded");
    click(closeButton);
    QVERIFY(process.waitForFinished(5'000));
    checkEndedWithOneLine(process, before, "Questions: 2, Justes: 0, Fausses: 16, Note: 0");
}

void TestE2eSession::windowDestroyedByAnotherClient_data() {
    QTest::addColumn<bool>("duringThePause");

    QTest::newRow("after a graded exercise") << false;
    QTest::newRow("during the memorisation pause") << true;
}

// Guards against a window destroyed by another X client (xdotool windowclose) that leaves the
// process running for ever with no window. It ends as a close by the window system does: no
// line logged, since only the close button logs, and nothing more once the pause is over.
void TestE2eSession::windowDestroyedByAnotherClient() {
    QFETCH(bool, duringThePause);
    const qsizetype before = tallyLines().size();
    QProcess process;
    QElapsedTimer clock;
    QVERIFY(launchAndStart(process, clock));
    if (duringThePause) {
        QThread::msleep(1'500);
    } else {
        QThread::msleep(pauseMs + 500);
        click(validateButton);
        QThread::msleep(500);
    }
    QVERIFY(x_.destroyWindow(windowTitle));
    const qint64 destroyed = clock.elapsed();
    QVERIFY2(process.waitForFinished(pauseMs + 5'000), "the process outlived its window");
    qInfo("window destroyed %lld ms after the start; the process ended %lld ms later", destroyed,
          clock.elapsed() - destroyed);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    if (duringThePause) {
        QVERIFY2(clock.elapsed() >= pauseMs, "the pause was cut short");
    }
    QCOMPARE(tallyLines().size(), before);
}

// Guards against Qt taking options from the program's command line (-platform, -reverse…),
// which the program does not have, and against its environment variables being lost with them.
void TestE2eSession::qtTakesNoArguments() {
    const QString program = QCoreApplication::arguments().at(1);
    const QStringList offscreen{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                QStringLiteral("-reverse")};
    QProcess shown;
    QVERIFY2(startAndWaitForPaint(shown, program, offscreen) >= 0,
             "-platform offscreen kept the window off the screen");
    shown.kill();
    shown.waitForFinished();

    QProcess hidden;
    hidden.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList onScreen{QStringLiteral("-platform"), QStringLiteral("xcb")};
    startAndWaitForPaint(hidden, program, onScreen, QStringLiteral("offscreen"));
    QVERIFY(hidden.waitForStarted());
    QVERIFY2(!hidden.waitForFinished(200), "the program ended on the offscreen platform");
    QVERIFY2(x_.findWindow(windowTitle).isEmpty(), "-platform xcb overrode QT_QPA_PLATFORM");
    hidden.kill();
    hidden.waitForFinished();
}

// Peak resident memory of the program, in KiB, once it has drawn an exercise and wiped it at
// the end of the pause; measured here so that the figure needs no other test to have run.
long TestE2eSession::peakThroughOneExercise(const QProcess& process) {
    area_ = x_.findWindow(windowTitle);
    click(startButton);
    QThread::msleep(1'000);
    waitUntilBare();
    return peakMemory(process.processId());
}

// Measures what the program costs over the smallest Qt window; the figures go to the log.
// Start-up times are medians of 9 alternate launches each, so that neither side gets the warm
// caches: time from the start of the process to the first paint of its window on screen.
void TestE2eSession::startUpCostAgainstAMinimalWindow() {
    const QString programs[] = {QCoreApplication::arguments().at(1),
                                QCoreApplication::arguments().at(2)};
    std::array<QList<qint64>, 2> times;
    std::array<long, 2> peakKiB{-1, -1};
    for (int round = 0; round < startUpRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            QProcess process;
            const qint64 ms = startAndWaitForPaint(process, programs[k]);
            QVERIFY(ms >= 0);
            times[k] << ms;
            if (round == 0 && k == 0) {
                peakKiB[k] = peakThroughOneExercise(process);
            } else if (round == 0) {
                QThread::msleep(500);
                peakKiB[k] = peakMemory(process.processId());
            }
            process.kill();
            process.waitForFinished();
            QThread::msleep(200);
        }
    }
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
    }
    const qint64 programMs = times[0][startUpRounds / 2];
    const qint64 minimalMs = times[1][startUpRounds / 2];
    qInfo("start-up to first paint (median of %d): lecture-cles %lld ms, minimal Qt window %lld "
          "ms (x%.2f)",
          startUpRounds, programMs, minimalMs, double(programMs) / double(minimalMs));
    qInfo("all runs, lecture-cles: %s; minimal Qt window: %s", qPrintable(joined(times[0])),
          qPrintable(joined(times[1])));
    QVERIFY2(peakKiB[0] > 0 && peakKiB[1] > 0, "no peak memory in /proc");
    qInfo("peak resident memory: lecture-cles %ld KiB through one exercise, minimal Qt window "
          "%ld KiB once shown (x%.2f)",
          peakKiB[0], peakKiB[1], double(peakKiB[0]) / double(peakKiB[1]));
}

void TestE2eSession::cleanupTestCase() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

int main(int argc, char** argv) {
    return e2e::runRealWindowTest<TestE2eSession>(argc, argv, "MINIMAL_WINDOW");
}

#include "test_e2e_session.moc"
