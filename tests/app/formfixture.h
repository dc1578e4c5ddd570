// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock.h"
#include "form1.h"
#include "label.h"
#include "pushbutton.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

// Queues a left click on `target` as the window system would deliver it: handled at the next
// processing of pending events, not now.
void postClick(QWidget* target);
// Queues a left click at `at` in `window`, handed when it is handled to whatever control lies
// there then, as the window system's clicks are.
void postWindowClick(QWidget* window, QPoint at);

// A clock that moves one millisecond at every reading, so the note generation never waits.
class TickingClock final : public drill::Clock {
  public:
    int millisecondsOfDay() override { return ++now_ % 86'400'000; }

  private:
    int now_ = 0;
};

// The real window with services that never block: pauses are recorded (and may run a hook,
// which is where tests queue input), error boxes and program ends are counted, the menu
// returns what the test chooses, results go to a temporary folder.
class FormFixture {
  public:
    explicit FormFixture(const QLocale& locale = QLocale(QLocale::French, QLocale::France));
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    app::TForm1& form() { return *form_; }
    const drill::Etat& etat() { return form_->drill().etat(); }
    app::Label* label(const char* name) const;
    app::PushButton* button(const char* name) const;
    QString text(const char* name) const { return label(name)->text(); }
    QStringList answerRow() const;   // Label21 .. Label28
    QStringList solutionRow() const; // Label13 .. Label20

    void click(const char* buttonName);
    // A whole exercise: start, `right` right answers then wrong ones up to `given` answers.
    void runExercise(int right, int given = 8);
    void answerRight(int slot); // presses the note button that names note `slot` rightly
    void answerWrong(int slot);

    // The next menu opening returns the entry with this object name; null: closed without one.
    void chooseMenuEntry(const QString& entryName);
    QAction* menuEntry(const QString& entryName);

    QString resultsFolder() const { return folder_.path() + QStringLiteral("/Clavorine"); }
    QStringList resultLines() const; // the lines of the results file, empty when it is missing

    std::vector<int> pauses;
    std::function<void()> duringPause;
    QStringList errorBoxes; // "title|text"
    int programEnds = 0;
    QPoint lastMenuPosition;
    std::function<QAction*(QMenu&, QPoint)> menuChooser;
    static QDateTime loggingTime() { return {QDate(2024, 12, 14), QTime(16, 5, 31)}; }

  private:
    TickingClock clock_;
    QTemporaryDir folder_;
    QString chosenEntry_;
    std::unique_ptr<app::TForm1> form_;
};
