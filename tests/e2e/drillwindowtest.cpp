// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drillwindowtest.h"

#include "staffreader.h"
#include "tables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>
#include <QThread>

namespace e2e {

// The halves are integer divisions. The 40 by 35 box at (183, 224) gives (203, 241).
QPoint centreOf(const QRect& r) {
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// The seven name buttons sit side by side, 40 px apart. The index is the name index numnote
// returns, so index 6 starts at x 423.
QRect noteButton(int index) {
    return {183 + 40 * index, 224, 40, 35};
}

// Slots are 60 px apart from x 99, so slot 8 starts at x 519. Slot 1 is 2 px narrower than the
// others.
QRect answerName(int slot) {
    return {99 + 60 * (slot - 1), 179, slot == 1 ? 39 : 41, 15};
}

} // namespace e2e

using namespace e2e;

qint64 DrillWindowTest::startAndWaitForPaint(QProcess& process, const QString& program,
                                             const QStringList& arguments,
                                             const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The results file is written under this temporary home, where tallyLines reads it.
    env.insert("HOME", home_.path());
    env.insert("LANG", "fr_FR.UTF-8");
    // LC_ALL would override LANG, so it is removed.
    env.remove("LC_ALL");
    env.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(env);
    const QSize screen = x_.screenSize();
    // The window is looked for where a 640 by 480 window centred on the screen would sit.
    const QPoint corner((screen.width() - 640) / 2, (screen.height() - 480) / 2);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // The outer margin is bare window colour once the window is painted.
    while (timer.elapsed() < 10'000) {
        // Both opposite corners of the margin must be painted. The check repeats every 2 ms for up
        // to 10 s, and on timeout -1 is returned with the process left running.
        if (x_.pixel(corner + QPoint(1, 1)) == windowColour &&
            x_.pixel(corner + QPoint(638, 478)) == windowColour) {
            return timer.elapsed();
        }
        QThread::msleep(2);
    }
    return -1;
}

bool DrillWindowTest::launch(QProcess& process) {
    if (startAndWaitForPaint(process, QCoreApplication::arguments().at(1)) < 0 ||
        !process.waitForStarted()) {
        return false;
    }
    // An empty rectangle means no window with that title was found, which counts as a failed
    // launch.
    area_ = x_.findWindow(windowTitle);
    return !area_.isEmpty();
}

QList<QByteArray> DrillWindowTest::tallyLines() const {
    QFile results(home_.filePath("Clavorine/Résultats.txt"));
    if (!results.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> lines = results.readAll().split('\n');
    // Splitting on '\n' leaves an empty piece after the final line end. Each line keeps its '\r',
    // which closeAndCheckTally relies on.
    lines.removeLast(); // after the last line end
    // This drops the header.
    lines.removeFirst();
    return lines;
}

e2e::Notes DrillWindowTest::readNotes() {
    const QImage shot = window();
    e2e::Notes steps{};
    for (int i = 1; i <= 8; ++i) {
        const auto step = staffreader::noteStep(shot, i);
        if (!step) {
            // The failure is recorded and all zeros are returned. Callers check
            // QTest::currentTestFailed before using the notes.
            QTest::qFail(qPrintable(QString("no note head at note %1").arg(i)), __FILE__, __LINE__);
            return {};
        }
        steps[i - 1] = *step;
    }
    return steps;
}

bool DrillWindowTest::staffIsBare() {
    const QImage shot = window();
    for (int i = 1; i <= 8; ++i) {
        if (staffreader::noteStep(shot, i)) {
            return false;
        }
    }
    return true;
}

void DrillWindowTest::waitUntilBare() {
    QElapsedTimer timer;
    timer.start();
    // The check repeats every 50 ms and gives up silently after 12 s.
    while (!staffIsBare() && timer.elapsed() < 12'000) {
        QThread::msleep(50);
    }
}

void DrillWindowTest::answer(const e2e::Notes& steps, int cle, int wrong) {
    for (int i = 0; i < 8; ++i) {
        const int index = drill::numnote(steps[i], cle);
        // A wrong answer takes the next name, wrapping from SI (6) to DO (0), so it always differs
        // from the right one.
        click(noteButton(i < wrong ? (index + 1) % 7 : index));
    }
}
