// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyanswer.h"
#include "keygate.h"
#include "messagereader.h"

#include <QTest>

#include <deque>

namespace {
constexpr int none = -1;

QList<int> pressedIn(const QByteArray& bytes) {
    midi::MessageReader reader;
    QList<int> pressed;
    for (const char byte : bytes) {
        if (const auto note = reader.read(static_cast<std::uint8_t>(byte))) {
            pressed << *note;
        }
    }
    return pressed;
}
} // namespace

class TestMidiKeys : public QObject {
    Q_OBJECT

  private slots:
    void answerOfKey_data();
    void answerOfKey();
    void keysPressedInBytes_data();
    void keysPressedInBytes();
    void gate_data();
    void gate();
    void floodWaitingForTheWindow();
};

void TestMidiKeys::answerOfKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer"); // 0 DO .. 6 SI, or none

    QTest::newRow("middle C: DO") << 60 << 0;
    QTest::newRow("D: RE") << 62 << 1;
    QTest::newRow("E: MI") << 64 << 2;
    QTest::newRow("F: FA") << 65 << 3;
    QTest::newRow("G: SOL") << 67 << 4;
    QTest::newRow("A: LA") << 69 << 5;
    QTest::newRow("B: SI") << 71 << 6;
    QTest::newRow("lowest key, C") << 0 << 0;
    QTest::newRow("B of the lowest octave") << 11 << 6;
    QTest::newRow("C an octave up") << 12 << 0;
    QTest::newRow("A of a piano's lowest key") << 21 << 5;
    QTest::newRow("highest key, G") << 127 << 4;
    QTest::newRow("C sharp") << 61 << none;
    QTest::newRow("E flat") << 63 << none;
    QTest::newRow("F sharp") << 66 << none;
    QTest::newRow("A flat") << 68 << none;
    QTest::newRow("B flat") << 70 << none;
    QTest::newRow("B flat of the top octave") << 118 << none;
    QTest::newRow("below MIDI") << -12 << none;
    QTest::newRow("above MIDI") << 128 << none;
}

// Guards against a key naming the wrong note, an octave that changes the name, or a black
// key taken as a white one.
void TestMidiKeys::answerOfKey() {
    QFETCH(int, key);
    QFETCH(int, answer);
    QCOMPARE(midi::answerOfKey(key).value_or(none), answer);
}

void TestMidiKeys::keysPressedInBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("pressed");

    QTest::newRow("note-on") << QByteArray("\x90\x3c\x64") << QList<int>{60};
    QTest::newRow("note-on, channel 16") << QByteArray("\x9f\x3c\x64") << QList<int>{60};
    QTest::newRow("note-on of velocity 0 lets go") << QByteArray("\x90\x3c\x00", 3) << QList<int>{};
    QTest::newRow("note-off without note-on") << QByteArray("\x80\x3c\x40") << QList<int>{};
    QTest::newRow("running status: three notes, one let go")
        << QByteArray("\x90\x3c\x64\x3e\x64\x3c\x00\x40\x50", 9) << QList<int>{60, 62, 64};
    QTest::newRow("running status of note-offs")
        << QByteArray("\x80\x3c\x40\x3e\x40") << QList<int>{};
    QTest::newRow("clock bytes inside a note-on")
        << QByteArray("\x90\xf8\x3c\xfe\x64") << QList<int>{60};
    QTest::newRow("system exclusive data are no notes")
        << QByteArray("\xf0\x7e\x3c\x64\x3e\x64\xf7\x3c\x64") << QList<int>{};
    QTest::newRow("system exclusive ends the running status")
        << QByteArray("\x90\x3c\x64\xf0\x01\xf7\x3e\x64") << QList<int>{60};
    QTest::newRow("song position ends the running status")
        << QByteArray("\x90\x3c\x64\xf2\x00\x00\x3e\x64", 8) << QList<int>{60};
    QTest::newRow("data bytes before any status")
        << QByteArray("\x3c\x64\x90\x3e\x64") << QList<int>{62};
    QTest::newRow("a status cutting a note-on short")
        << QByteArray("\x90\x3c\x91\x3e\x64") << QList<int>{62};
    QTest::newRow("program change takes one data byte")
        << QByteArray("\xc0\x05\x06\x90\x3c\x64") << QList<int>{60};
    QTest::newRow("channel pressure, then its running status")
        << QByteArray("\xd0\x40\x3c\x64") << QList<int>{};
    QTest::newRow("key pressure and controllers are no notes")
        << QByteArray("\xa0\x3c\x64\xb0\x40\x7f") << QList<int>{};
    QTest::newRow("pitch bend, then a note")
        << QByteArray("\xe0\x00\x40\x90\x3c\x64", 6) << QList<int>{60};
    QTest::newRow("half a message") << QByteArray("\x90\x3c") << QList<int>{};
}

// Guards against keys read wrongly from a port's bytes: released keys, running status,
// real-time and system bytes, stray and cut-short messages.
void TestMidiKeys::keysPressedInBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, pressed);
    QCOMPARE(pressedIn(bytes), pressed);
}

void TestMidiKeys::gate_data() {
    // o: the window opens the gate, c: closes it, a: a key arrives, r: the window's thread
    // gets to the oldest key admitted. Outcomes: a key dropped as it arrives (-), admitted
    // (+); a key that answers (y) or not (n).
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("outcomes");

    QTest::newRow("closed: dropped as it arrives") << "a"
                                                   << "-";
    QTest::newRow("open: answers") << "oar"
                                   << "+y";
    QTest::newRow("arrived while closed, then the gate opens: only the next is admitted") << "aoa"
                                                                                          << "-+";
    QTest::newRow("closed before the window gets to it") << "oacr"
                                                         << "+n";
    QTest::newRow("closed and opened again before the window gets to it") << "oacor"
                                                                          << "+n";
    QTest::newRow("opened again while open: still answers") << "oaoarr"
                                                            << "++yy";
    QTest::newRow("closed, dropped, open again: the next answers") << "oacaoarr"
                                                                   << "+-+ny";
}

// Guards against a key kept for later: judged as it arrives, and answering only if the gate
// has stayed open until the window's thread gets to it.
void TestMidiKeys::gate() {
    QFETCH(QString, steps);
    QFETCH(QString, outcomes);

    midi::KeyGate gate;
    std::deque<midi::KeyGate::Ticket> admitted;
    QString seen;
    for (const QChar step : steps) {
        if (step == u'o') {
            gate.open();
        } else if (step == u'c') {
            gate.close();
        } else if (step == u'a') {
            const auto ticket = gate.admit();
            seen += ticket ? u'+' : u'-';
            if (ticket) {
                admitted.push_back(*ticket);
            }
        } else if (step == u'r') {
            QVERIFY2(!admitted.empty(), "no key waits");
            seen += gate.redeem(admitted.front()) ? u'y' : u'n';
            admitted.pop_front();
        }
    }
    QCOMPARE(seen, outcomes);
}

// Guards against a flood of keys growing without bound while the window's thread is held up:
// beyond a few dozen waiting, keys are dropped as they arrive, and room comes back as the
// window gets to them.
void TestMidiKeys::floodWaitingForTheWindow() {
    midi::KeyGate gate;
    gate.open();
    std::deque<midi::KeyGate::Ticket> admitted;
    for (int k = 0; k < 1'000; ++k) {
        if (const auto ticket = gate.admit()) {
            admitted.push_back(*ticket);
        }
    }
    QCOMPARE(int(admitted.size()), midi::KeyGate::mostWaiting);
    QVERIFY(gate.redeem(admitted.front()));
    QVERIFY(gate.admit().has_value());
    QVERIFY(!gate.admit().has_value());
}

QTEST_APPLESS_MAIN(TestMidiKeys)
#include "test_midi_keys.moc"
