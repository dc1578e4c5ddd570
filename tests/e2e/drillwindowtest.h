// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "testargs.h"
#include "windowlook.h"
#include "xsession.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace e2e {

constexpr int pauseMs = 5'400; // level 2
using Notes = std::array<int, 8>;

QPoint centreOf(const QRect& r);

// Control boxes in window coordinates.
const QRect startButton(307, 331, 38, 36);
const QRect closeButton(608, 448, 25, 25);
const QRect settingsButton(43, 400, 75, 25);
const QRect validateButton(241, 300, 169, 25);
const QRect eraseButton(184, 264, 280, 25);
const QRect memorisationPrompt(56, 6, 532, 13);  // Label9, over the bare window
const QRect firstSolutionName(100, 156, 39, 15); // Label13
const QRect answerRow(99, 179, 461, 15);         // Label21 .. Label28
QRect noteButton(int index);
QRect answerName(int slot); // 1 .. 8

} // namespace e2e

// The real program (the first argument) in a real window, seen and driven only through the
// X server, with its results in a home folder of its own.
class DrillWindowTest : public QObject {
  protected:
    QImage window() const { return x_.grab(area_); }
    QPoint onScreen(QPoint windowPoint) const { return area_.topLeft() + windowPoint; }
    void click(const QRect& control) { x_.click(onScreen(e2e::centreOf(control))); }
    e2e::Notes readNotes();
    bool staffIsBare();
    void waitUntilBare();
    // Presses the note buttons for the eight notes, naming the first `wrong` ones wrongly.
    void answer(const e2e::Notes& steps, int cle, int wrong);
    // `arguments` on the command line; `platform` in QT_QPA_PLATFORM. The time to the first
    // paint in ms, or -1.
    qint64 startAndWaitForPaint(QProcess& process, const QString& program,
                                const QStringList& arguments = {},
                                const QString& platform = QStringLiteral("xcb"));
    // Starts the real program and finds its window.
    bool launch(QProcess& process);
    // The lines of the results file after its header.
    QList<QByteArray> tallyLines() const;

    XSession x_;
    QTemporaryDir home_;
    QRect area_;
};

namespace e2e {

// Runs the real-window test `Test` on a command line that names the real program, then
// `secondProgram`.
template <typename Test> int runRealWindowTest(int argc, char** argv, const char* secondProgram) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        qCritical("usage: %s LECTURE_CLES %s [TEST FUNCTIONS...]", argv[0], secondProgram);
        return 2;
    }
    Test test;
    return QTest::qExec(&test, qtestArguments(argc, argv, 2));
}

} // namespace e2e
