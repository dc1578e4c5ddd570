// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program answered from a virtual MIDI keyboard on a JACK server of the test's own,
// in a real window seen through the X server.
#include "drillwindowtest.h"
#include "tables.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <RtMidi.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

using namespace e2e;

constexpr int semitoneOfName[7]{0, 2, 4, 5, 7, 9, 11};
constexpr int blackSemitones[5]{1, 3, 6, 8, 10};
constexpr int latencyRounds = 200;

// The key for note name `name` (0 DO .. 6 SI), in an octave that changes with `spread`.
int keyOf(int name, int spread = 0) {
    return 12 * (1 + spread % 8) + semitoneOfName[name];
}

// The name a pupil should give the note at `step` in `cle`, or a wrong one.
int nameOf(int step, int cle, bool right) {
    const int name = drill::numnote(step, cle);
    return right ? name : (name + 1) % 7;
}

} // namespace

// Outside the unnamed namespace, as the test class holds one and moc's code for it cannot be there.
// A keyboard plugged into the JACK server: a port of its own that the program should take, and
// a listener of the test's own on it, which tells when the server has passed a key on.
class VirtualKeyboard {
  public:
    static constexpr const char* portName = "clavier-virtuel:sortie";

    VirtualKeyboard()
        : out_(RtMidi::UNIX_JACK, "clavier-virtuel"), echo_(RtMidi::UNIX_JACK, "echo") {
        out_.openVirtualPort("sortie");
        for (unsigned i = 0; i < echo_.getPortCount(); ++i) {
            if (echo_.getPortName(i) == portName) {
                echo_.setCallback(&VirtualKeyboard::heard, this);
                echo_.openPort(i, "echo");
            }
        }
    }

    // RtMidi frees its JACK output's ring buffer before it closes its client, whose process
    // thread may still be reading it: the port is closed first, and once a period has gone by
    // that thread finds no port to feed.
    ~VirtualKeyboard() {
        out_.closePort();
        QThread::msleep(50);
    }
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    void send(std::vector<unsigned char> bytes) { out_.sendMessage(&bytes); }
    void press(int key) {
        send({0x90, static_cast<unsigned char>(key), 100});
        send({0x80, static_cast<unsigned char>(key), 0});
        ++pressed_;
    }
    // Waits until every key pressed has gone through the server; false after `limitMs`.
    bool waitUntilPassedOn(qint64 limitMs) {
        QElapsedTimer timer;
        timer.start();
        while (passedOn_.load() < pressed_) {
            if (timer.elapsed() > limitMs) {
                return false;
            }
            QThread::usleep(200);
        }
        return true;
    }

  private:
    static void heard(double, std::vector<unsigned char>* bytes, void* keyboard) {
        if (bytes->size() == 3 && bytes->at(0) == 0x90 && bytes->at(2) != 0) {
            ++static_cast<VirtualKeyboard*>(keyboard)->passedOn_;
        }
    }

    RtMidiOut out_;
    RtMidiIn echo_;
    int pressed_ = 0;
    std::atomic<int> passedOn_{0};
};

class TestE2eMidi : public DrillWindowTest {
    Q_OBJECT
  private slots:
    void initTestCase();
    void keysAnswerAsClicks();
    void keysDuringThePauseAndAfterValidationDoNothing();
    void keyboardPluggedAfterTheStart();
    void unpluggedMidExerciseThenAStorm();
    void timeFromKeyToAnswer();
    void serverDiesMidExercise();
    void cleanupTestCase();

  private:
    void startServer();
    void plugKeyboard();
    // The program's ports listening to the JACK server.
    int programPorts();
    // Waits up to `limitMs` for the program to listen to the keyboard; the time, or -1.
    qint64 waitUntilHeard(qint64 limitMs);
    // Waits up to `limitMs` for the program to listen to exactly `count` ports; the time, or -1.
    qint64 waitForProgramPorts(int count, qint64 limitMs);
    bool waitForInk(const QRect& box, bool ink, qint64 limitMs = 2'000);
    // Starts the program, waits for it to hear the keyboard, starts an exercise and reads it.
    Notes launchAndStartExercise(QProcess& process);
    // Closes the program, which must end normally having logged one line ending with `tally`.
    void closeAndCheckTally(QProcess& process, const char* tally);
    void validateAndClose(QProcess& process, const char* tally);

    QProcess jackd_;
    jack_client_t* observer_ = nullptr;
    std::unique_ptr<VirtualKeyboard> keyboard_;
};

void TestE2eMidi::initTestCase() {
    QVERIFY2(x_.isOpen(), "no X display: run under xvfb-run");
    QVERIFY(home_.isValid());
    // A server name of this run's own, so that tests run side by side never share one; no
    // client here or in the program may start a server.
    qputenv("JACK_DEFAULT_SERVER",
            "lecture-cles-test-" + QByteArray::number(QCoreApplication::applicationPid()));
    qputenv("JACK_NO_START_SERVER", "1");
    // Until the server is up, libjack would print its failures to connect.
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    startServer();
}

void TestE2eMidi::startServer() {
    jackd_.setProcessChannelMode(QProcess::MergedChannels);
    jackd_.setStandardOutputFile(home_.filePath("jackd.log"));
    // No realtime and no audio device; short periods, as a low-latency setup has. Synchronous:
    // on a busy machine an asynchronous server drops or repeats the events of a late client.
    jackd_.start(QCoreApplication::arguments().at(2),
                 {"-r", "-S", "-n", QString::fromLocal8Bit(qgetenv("JACK_DEFAULT_SERVER")), "-d",
                  "dummy", "-r", "48000", "-p", "128"});
    QVERIFY2(jackd_.waitForStarted(), "jackd did not start");
    QElapsedTimer waited;
    waited.start();
    while (observer_ == nullptr && waited.elapsed() < 10'000) {
        observer_ = jack_client_open("observateur", JackNoStartServer, nullptr);
        if (observer_ == nullptr) {
            QThread::msleep(20);
        }
    }
    if (observer_ == nullptr) {
        QFile log(home_.filePath("jackd.log"));
        log.open(QIODevice::ReadOnly);
        const QByteArray said = log.readAll().right(2'000);
        QFAIL(qPrintable("the JACK server never took clients; it said:\n" +
                         QString::fromLocal8Bit(said)));
    }
}

void TestE2eMidi::cleanupTestCase() {
    keyboard_.reset();
    if (observer_ != nullptr) {
        jack_client_close(observer_);
    }
    jackd_.terminate();
    if (!jackd_.waitForFinished(5'000)) {
        jackd_.kill();
        jackd_.waitForFinished();
    }
}

int TestE2eMidi::programPorts() {
    const char** ports = jack_get_ports(observer_, "^lecture-cles[^:]*:clavier$",
                                        JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    int count = 0;
    if (ports != nullptr) {
        while (ports[count] != nullptr) {
            ++count;
        }
        jack_free(static_cast<void*>(ports));
    }
    return count;
}

// Unplugs the keyboard there was, so that the new one has its name.
void TestE2eMidi::plugKeyboard() {
    keyboard_.reset();
    keyboard_ = std::make_unique<VirtualKeyboard>();
}

qint64 TestE2eMidi::waitUntilHeard(qint64 limitMs) {
    QElapsedTimer timer;
    timer.start();
    const jack_port_t* port = jack_port_by_name(observer_, VirtualKeyboard::portName);
    while (port != nullptr && timer.elapsed() < limitMs) {
        const char** connections = jack_port_get_all_connections(observer_, port);
        bool heard = false;
        for (const char** c = connections; c != nullptr && *c != nullptr; ++c) {
            heard = heard || QByteArray(*c).startsWith("lecture-cles");
        }
        jack_free(static_cast<void*>(connections));
        if (heard) {
            return timer.elapsed();
        }
        QThread::msleep(5);
    }
    return -1;
}

qint64 TestE2eMidi::waitForProgramPorts(int count, qint64 limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limitMs) {
        if (programPorts() == count) {
            return timer.elapsed();
        }
        QThread::msleep(5);
    }
    return -1;
}

bool TestE2eMidi::waitForInk(const QRect& box, bool ink, qint64 limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limitMs) {
        if (hasInk(x_.grab(QRect(onScreen(box.topLeft()), box.size())), QRect({}, box.size())) ==
            ink) {
            return true;
        }
        QThread::usleep(200);
    }
    return false;
}

Notes TestE2eMidi::launchAndStartExercise(QProcess& process) {
    plugKeyboard();
    if (!launch(process)) {
        QTest::qFail("the program did not start", __FILE__, __LINE__);
        return {};
    }
    if (waitUntilHeard(3'000) < 0) {
        QTest::qFail("the program never heard the keyboard", __FILE__, __LINE__);
        return {};
    }
    click(startButton);
    QThread::msleep(1'500);
    const Notes notes = readNotes();
    waitUntilBare();
    QThread::msleep(300);
    return notes;
}

void TestE2eMidi::closeAndCheckTally(QProcess& process, const char* tally) {
    const qsizetype before = tallyLines().size();
    click(closeButton);
    QVERIFY(process.waitForFinished(5'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QList<QByteArray> lines = tallyLines();
    QCOMPARE(lines.size(), before + 1);
    QVERIFY2(lines.last().endsWith(QByteArray(tally) + '\r'), lines.last().constData());
}

void TestE2eMidi::validateAndClose(QProcess& process, const char* tally) {
    click(validateButton);
    QThread::msleep(300);
    closeAndCheckTally(process, tally);
}

// Guards against a key that answers otherwise than its note button: the wrong name, an octave
// that counts, a black key, a released key, a note-on of velocity 0, running status, clock or
// system exclusive bytes taken as answers. The keys' row of answers must be the one the same
// clicks gave, to the pixel, and their grade and results line those of these clicks.
void TestE2eMidi::keysAnswerAsClicks() {
    QProcess process;
    const Notes notes = launchAndStartExercise(process);
    if (QTest::currentTestFailed()) {
        return;
    }
    // The clicks' answers, seen and then erased.
    answer(notes, 0, 3);
    QVERIFY(waitForInk(answerName(8), true));
    QThread::msleep(200);
    const QImage byClicks = window().copy(answerRow);
    for (int i = 0; i < 8; ++i) {
        click(eraseButton);
    }
    QVERIFY(waitForInk(answerRow, false));

    // The same answers from keys, which are graded.
    std::vector<int> keys;
    for (int i = 0; i < 8; ++i) {
        keys.push_back(keyOf(nameOf(notes[i], 0, i >= 3), i));
    }
    for (int i = 0; i < 6; ++i) {
        const auto black = static_cast<unsigned char>(12 * (2 + i) + blackSemitones[i % 5]);
        keyboard_->send({0x80, 62, 0});                        // let go, never pressed
        keyboard_->send({0x90, black, 90});                    // a black key
        keyboard_->send({0x90, 64, 0});                        // velocity 0: let go
        keyboard_->send({0xf8});                               // clock
        keyboard_->send({0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7}); // system exclusive
        keyboard_->press(keys[i]);
    }
    // The last two in one message, the second under the running status of the first.
    keyboard_->send(
        {0x90, static_cast<unsigned char>(keys[6]), 80, static_cast<unsigned char>(keys[7]), 80});
    QVERIFY2(waitForInk(answerName(8), true), "eight keys did not give eight answers");
    QThread::msleep(200);
    QCOMPARE(window().copy(answerRow), byClicks);

    validateAndClose(process, "Questions: 1, Justes: 5, Fausses: 3, Note: 12,5");
}

// Guards against keys kept for later: a storm of keys during the memorisation pause, keys while
// the settings menu is open, and keys after the validation must leave no answer and no trace.
void TestE2eMidi::keysDuringThePauseAndAfterValidationDoNothing() {
    plugKeyboard();
    QProcess process;
    QVERIFY(launch(process));
    QVERIFY(waitUntilHeard(3'000) >= 0);
    QElapsedTimer pause;
    click(startButton);
    pause.start();
    QThread::msleep(300);
    int sent = 0;
    while (pause.elapsed() < pauseMs - 1'000) {
        keyboard_->press(keyOf(sent % 7, sent));
        ++sent;
        QThread::msleep(1);
    }
    QVERIFY(keyboard_->waitUntilPassedOn(2'000));
    const qint64 passedOn = pause.elapsed();
    qInfo("%d keys pressed during the pause, all passed on by the server %lld ms after the start",
          sent, passedOn);
    QVERIFY2(passedOn < pauseMs - 200, "the server passed the keys on too late to tell");
    waitUntilBare();
    QThread::msleep(300);
    QVERIFY2(!hasInk(window(), answerRow), "a key pressed during the pause answered after it");

    click(settingsButton);
    QThread::msleep(500);
    QVERIFY(!x_.windowAt(QPoint(200, 270)).isEmpty());
    for (int name = 0; name < 7; ++name) {
        keyboard_->press(keyOf(name));
    }
    QThread::msleep(200);
    x_.key("Escape");
    QThread::msleep(300);
    QVERIFY2(!hasInk(window(), answerRow), "a key pressed in the menu answered");

    click(validateButton);
    QThread::msleep(500);
    const QImage graded = window();
    for (int name = 0; name < 7; ++name) {
        keyboard_->press(keyOf(name));
    }
    QThread::msleep(300);
    QVERIFY2(window() == graded, "a key changed the window after the validation");
    closeAndCheckTally(process, "Questions: 1, Justes: 0, Fausses: 8, Note: 0");
}

// Guards against keyboards taken only at the start: one plugged in later must be heard within
// 2 s, the window never pausing meanwhile.
void TestE2eMidi::keyboardPluggedAfterTheStart() {
    keyboard_.reset();
    QProcess process;
    QVERIFY(launch(process));
    QThread::msleep(1'000);
    QCOMPARE(programPorts(), 0);
    click(startButton);
    QThread::msleep(1'500);
    const Notes notes = readNotes();
    waitUntilBare();

    plugKeyboard();
    const qint64 taken = waitUntilHeard(2'000);
    QVERIFY2(taken >= 0, "the keyboard plugged in was not taken within 2 s");
    qInfo("keyboard plugged in: taken after %lld ms", taken);
    for (int i = 0; i < 8; ++i) {
        keyboard_->press(keyOf(nameOf(notes[i], 0, true), i));
    }
    QVERIFY(waitForInk(answerName(8), true));
    validateAndClose(process, "Questions: 1, Justes: 8, Fausses: 0, Note: 20");
}

// Guards against a keyboard unplugged in the middle of an exercise breaking anything, and
// against a storm of a thousand keys a second giving more answers than the exercise takes.
void TestE2eMidi::unpluggedMidExerciseThenAStorm() {
    QProcess process;
    const Notes notes = launchAndStartExercise(process);
    if (QTest::currentTestFailed()) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        keyboard_->press(keyOf(nameOf(notes[i], 0, true), i));
    }
    // The third held down as the keyboard goes.
    keyboard_->send({0x90, static_cast<unsigned char>(keyOf(nameOf(notes[2], 0, true))), 100});
    QVERIFY(waitForInk(answerName(3), true));
    keyboard_.reset();
    const qint64 letGo = waitForProgramPorts(0, 2'000);
    QVERIFY2(letGo >= 0, "the keyboard unplugged was not let go within 2 s");
    qInfo("keyboard unplugged: let go after %lld ms", letGo);
    QVERIFY(hasInk(window(), answerName(3)));
    QVERIFY(!hasInk(window(), answerName(4)));

    plugKeyboard();
    QVERIFY(waitUntilHeard(2'000) >= 0);
    QElapsedTimer storm;
    storm.start();
    for (int k = 0; k < 1'000; ++k) {
        const int slot = 3 + k; // the first five keys are the right names of notes 4 .. 8
        keyboard_->press(slot < 8 ? keyOf(nameOf(notes[slot], 0, true), k) : keyOf(k % 7, k));
        QThread::usleep(1'000);
    }
    qInfo("a storm of 1000 keys in %lld ms", storm.elapsed());
    QVERIFY(waitForInk(answerName(8), true));
    QThread::msleep(300);
    validateAndClose(process, "Questions: 1, Justes: 8, Fausses: 0, Note: 20");
}

// Measures the time from a key to its answer on the screen, which must be that of a press.
void TestE2eMidi::timeFromKeyToAnswer() {
    QProcess process;
    launchAndStartExercise(process);
    if (QTest::currentTestFailed()) {
        return;
    }
    std::vector<qint64> micros;
    for (int round = 0; round < latencyRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        keyboard_->press(keyOf(round % 7, round));
        QVERIFY2(waitForInk(answerName(1), true),
                 qPrintable(QString("key %1 gave no answer").arg(round)));
        micros.push_back(timer.nsecsElapsed() / 1'000);
        click(eraseButton);
        QVERIFY(waitForInk(answerName(1), false));
    }
    std::sort(micros.begin(), micros.end());
    const auto ms = [&](std::size_t rank) { return double(micros[rank]) / 1'000.0; };
    const double median = ms(micros.size() / 2);
    const double p95 = ms(micros.size() * 95 / 100);
    qInfo("from key to answer on screen, %d keys: median %.1f ms, 95th percentile %.1f ms, "
          "max %.1f ms",
          latencyRounds, median, p95, ms(micros.size() - 1));
    // The slowest few wait for a busy machine's scheduler, whoever sends the press.
    QVERIFY2(median < 20.0 && p95 < 20.0,
             qPrintable(QString("median %1 ms, 95th percentile %2 ms").arg(median).arg(p95)));
    validateAndClose(process, "Questions: 1, Justes: 0, Fausses: 8, Note: 0");
}

// Guards against a JACK server that dies taking the program with it, or leaving it deaf to the
// next one: the exercise goes on with clicks, and keys of a server started again answer.
void TestE2eMidi::serverDiesMidExercise() {
    QProcess process;
    const Notes notes = launchAndStartExercise(process);
    if (QTest::currentTestFailed()) {
        return;
    }
    keyboard_->press(keyOf(nameOf(notes[0], 0, true)));
    QVERIFY(waitForInk(answerName(1), true));

    jackd_.kill();
    QVERIFY(jackd_.waitForFinished());
    // libjack cannot close the clients of a server that has gone: they are left.
    observer_ = nullptr;
    static_cast<void>(keyboard_.release());
    QThread::msleep(1'500);
    QVERIFY2(process.state() == QProcess::Running, "the program ended with the server");
    for (int slot = 2; slot <= 4; ++slot) {
        click(noteButton(nameOf(notes[slot - 1], 0, true)));
    }
    QVERIFY2(waitForInk(answerName(4), true), "the window no longer takes clicks");

    startServer();
    plugKeyboard();
    const qint64 heard = waitUntilHeard(5'000);
    QVERIFY2(heard >= 0, "the keyboard of the server started again was not heard");
    qInfo("server started again: its keyboard heard %lld ms after it was plugged in", heard);
    for (int slot = 5; slot <= 8; ++slot) {
        keyboard_->press(keyOf(nameOf(notes[slot - 1], 0, true), slot));
    }
    QVERIFY(waitForInk(answerName(8), true));
    validateAndClose(process, "Questions: 1, Justes: 8, Fausses: 0, Note: 20");
}

int main(int argc, char** argv) {
    return e2e::runRealWindowTest<TestE2eMidi>(argc, argv, "JACKD");
}

#include "test_e2e_midi.moc"
