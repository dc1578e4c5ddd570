// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "tables.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

// Posted as a press holding the left button and a release holding none, so the widget sees one
// whole click only when events are next processed.
void postClick(QWidget* target) {
    const QPointF centre = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(centre);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(
            target, new QMouseEvent(type, centre, global, Qt::LeftButton, held, {}));
    }
}

void postWindowClick(QWidget* window, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        // Posted to the window rather than a widget, so Qt picks the target under `at` at
        // delivery; the window must already have a native handle.
        QCoreApplication::postEvent(window->windowHandle(),
                                    new QMouseEvent(type, QPointF(at),
                                                    QPointF(window->mapToGlobal(at)),
                                                    Qt::LeftButton, held, {}));
    }
}

FormFixture::FormFixture(const QLocale& locale) {
    app::Services services{
        clock_,
        [this](int ms) {
            // The pause only records its length and runs the hook, so no time passes and tests
            // queue input here.
            pauses.push_back(ms);
            if (duringPause) {
                duringPause();
            }
        },
        [this](const QString& title, const QString& text) {
            errorBoxes << title + QLatin1Char('|') + text;
        },
        [this](QMenu& menu, QPoint at) -> QAction* {
            lastMenuPosition = at;
            if (menuChooser) {
                // A set menuChooser takes precedence; otherwise the entry whose object name was
                // chosen is returned, and an empty name closes the menu with none.
                return menuChooser(menu, at);
            }
            return chosenEntry_.isEmpty() ? nullptr : menu.findChild<QAction*>(chosenEntry_);
        },
        [] { return loggingTime(); },
        locale,
        QFile::encodeName(resultsFolder()),
        [this] { ++programEnds; },
    };
    // form_ is declared after clock_ and folder_, so it is destroyed before the clock and folder
    // it uses; the lambdas capture this, hence the deleted copies.
    form_ = std::make_unique<app::TForm1>(std::move(services));
}

app::Label* FormFixture::label(const char* name) const {
    auto* found = form_->findChild<app::Label*>(QString::fromLatin1(name));
    // Checked only in debug builds; a release build returns null for an unknown name.
    Q_ASSERT(found);
    return found;
}

app::PushButton* FormFixture::button(const char* name) const {
    auto* found = form_->findChild<app::PushButton*>(QString::fromLatin1(name));
    Q_ASSERT(found);
    return found;
}

QStringList FormFixture::answerRow() const {
    QStringList row;
    for (int i = 21; i <= 28; ++i) {
        row << label(QByteArray("Label" + QByteArray::number(i)).constData())->text();
    }
    return row;
}

QStringList FormFixture::solutionRow() const {
    QStringList row;
    for (int i = 13; i <= 20; ++i) {
        row << label(QByteArray("Label" + QByteArray::number(i)).constData())->text();
    }
    return row;
}

void FormFixture::click(const char* buttonName) {
    QTest::mouseClick(button(buttonName), Qt::LeftButton);
}

void FormFixture::answerRight(int slot) {
    // Note index i maps to button Button(2 + i): index 0 presses Button2, index 6 presses Button8.
    const int index = form_->drill().numnote(etat().solution[slot]);
    click(QByteArray("Button" + QByteArray::number(2 + index)).constData());
}

void FormFixture::answerWrong(int slot) {
    // Taking the next note modulo 7 always differs from the right one; index 6 wraps to 0 and
    // presses Button2.
    const int index = (form_->drill().numnote(etat().solution[slot]) + 1) % 7;
    click(QByteArray("Button" + QByteArray::number(2 + index)).constData());
}

void FormFixture::runExercise(int right, int given) {
    click("BitBtn1");
    // Slots after `given` stay unanswered when the exercise is validated.
    for (int slot = 1; slot <= given; ++slot) {
        if (slot <= right) {
            answerRight(slot);
        } else {
            answerWrong(slot);
        }
    }
    click("Button10");
}

void FormFixture::chooseMenuEntry(const QString& entryName) {
    chosenEntry_ = entryName;
}

QAction* FormFixture::menuEntry(const QString& entryName) {
    return form_->findChild<QAction*>(entryName);
}

QStringList FormFixture::resultLines() const {
    QFile file(resultsFolder() + QStringLiteral("/Résultats.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines;
    // Empty lines are dropped and a trailing carriage return cut, so files with LF and CRLF line
    // ends give the same list.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) {
            lines << QString::fromLatin1(line.chopped(line.endsWith('\r') ? 1 : 0));
        }
    }
    return lines;
}
