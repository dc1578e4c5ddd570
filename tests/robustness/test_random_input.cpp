// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random presses on the real window, including during the pause and inside the
// flows' processing points, with the drill's invariants checked after every burst. Now and
// then thousands of presses are queued during one pause, and every close is followed by more
// presses, which must find nothing left to run.
#include "formfixture.h"

#include "pushbutton.h"
#include "tables.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <random>

namespace {

constexpr int bursts = 20000;
constexpr int floodsPerRun = 3; // pauses that get thousands of queued presses, at most

const char* const buttonNames[] = {"BitBtn1", "Button1", "Button2", "Button3", "Button4", "Button5",
                                   "Button6", "Button7", "Button8", "Button9", "Button10"};

quint32 seedFromEnvironment() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("LECTURE_CLES_SEED").toUInt(&ok);
    return ok ? seed : 20261216u;
}

} // namespace

class TestRandomInput : public QObject {
    Q_OBJECT
  private slots:
    void randomPressesKeepTheDrillSound();

  private:
    void postRandomPress(FormFixture& f);
    void postFlood(FormFixture& f);
    void checkInvariants(FormFixture& f, int burst);
    void checkNothingRunsAfterClosing(FormFixture& f, int lines);
    void checkResultsFile(const QStringList& lines, int expectedLines);

    std::mt19937 rng_{seedFromEnvironment()};
    QString context_;
};

// Queues one press as the window system would: at a window position, routed by Qt to the
// control under it, handled at the next processing of events (possibly inside a flow).
void TestRandomInput::postRandomPress(FormFixture& f) {
    QPoint at;
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng_);
    if (kind < 15) {
        at = f.button(kind < 8 ? "BitBtn1" : "Button10")->geometry().center();
    } else if (kind < 60) {
        const auto* name = buttonNames[std::uniform_int_distribution<int>(0, 10)(rng_)];
        at = f.button(name)->geometry().center();
    } else if (kind < 61) {
        at = f.button("BitBtn5")->geometry().center();
    } else if (kind < 75) {
        at = QPoint(std::uniform_int_distribution<int>(25, 624)(rng_),
                    std::uniform_int_distribution<int>(27, 126)(rng_)); // the staff
    } else if (kind < 85) {
        const bool vertical = std::uniform_int_distribution<int>(0, 1)(rng_);
        const int along = std::uniform_int_distribution<int>(0, vertical ? 479 : 639)(rng_);
        const int across = std::uniform_int_distribution<int>(0, 4)(rng_);
        const int edge = across < 2 ? across : (vertical ? 640 : 480) - 1 - (across - 2);
        at = vertical ? QPoint(edge, along) : QPoint(along, edge); // the margin
    } else {
        at = QPoint(std::uniform_int_distribution<int>(0, 639)(rng_),
                    std::uniform_int_distribution<int>(0, 479)(rng_));
    }
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                       Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = buttons[std::uniform_int_distribution<int>(0, 4)(rng_)];
    const bool doubleClick = std::uniform_int_distribution<int>(0, 9)(rng_) == 0;
    QWindow* window = f.form().windowHandle();
    const QPointF local(at);
    const QPointF global = f.form().mapToGlobal(local);
    auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
        QCoreApplication::postEvent(window, new QMouseEvent(type, local, global, button, held, {}));
    };
    post(QEvent::MouseButtonPress, button);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
    if (doubleClick) {
        post(QEvent::MouseButtonDblClick, button);
        post(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

// Thousands of presses queued at once: all on the validation button, or random ones.
void TestRandomInput::postFlood(FormFixture& f) {
    const int presses = std::uniform_int_distribution<int>(1'000, 5'000)(rng_);
    const bool validations = std::uniform_int_distribution<int>(0, 1)(rng_);
    for (int k = 0; k < presses; ++k) {
        if (validations) {
            postClick(f.button("Button10"));
        } else {
            postRandomPress(f);
        }
    }
}

void TestRandomInput::checkInvariants(FormFixture& f, int burst) {
    const drill::Etat& e = f.etat();
    const QString where = context_ + QString(", after burst %1").arg(burst);
    QVERIFY2(e.curseur >= 0 && e.curseur <= 9, qPrintable(where));
    QVERIFY2((e.justes + e.fausses) % 8 == 0, qPrintable(where));
    QVERIFY2((e.justes + e.fausses) / 8 <= e.questions, qPrintable(where));
    QVERIFY2(e.cle == 0 || e.cle == 2, qPrintable(where)); // the only enabled clef entries
    QVERIFY2(e.niveau == 1 || e.niveau == 2, qPrintable(where));
    const QStringList answers = f.answerRow();
    for (int i = 1; i <= 8; ++i) {
        const int r = e.reponses[i];
        const QString expected = r == drill::VIDE   ? QString()
                                 : r >= 0 && r <= 6 ? QString::fromUtf8(drill::nomsnotes[r].data(),
                                                                        drill::nomsnotes[r].size())
                                                    : QStringLiteral("?");
        QVERIFY2(answers[i - 1] == expected, qPrintable(where));
    }
    QVERIFY2(f.errorBoxes.isEmpty(), qPrintable(where + ": " + f.errorBoxes.join(", ")));
    QVERIFY2(f.programEnds == (f.form().isVisible() ? 0 : 1), qPrintable(where));
}

// Presses of every kind after the close, the close button and the settings button among
// them, change neither the drill nor the results file, and end the program no second time.
void TestRandomInput::checkNothingRunsAfterClosing(FormFixture& f, int lines) {
    const drill::Etat before = f.etat();
    for (int k = 0; k < 200; ++k) {
        postRandomPress(f);
    }
    postClick(f.button("BitBtn5"));
    postClick(f.button("Button1"));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    const drill::Etat& after = f.etat();
    QVERIFY2(after.questions == before.questions && after.justes == before.justes &&
                 after.fausses == before.fausses && after.curseur == before.curseur &&
                 after.encours == before.encours && after.reponses == before.reponses,
             qPrintable(context_));
    QCOMPARE(f.resultLines().size(), lines);
    QCOMPARE(f.programEnds, 1);
}

// Guards against any crash, cursor out of its slots, half-graded exercise, lost or malformed
// results line, or error under input arriving at any moment, in any order. The close button
// ends a run; the next run is a new window, as a new start of the program would be.
void TestRandomInput::randomPressesKeepTheDrillSound() {
    context_ = QString("seed %1 (set LECTURE_CLES_SEED to replay)").arg(seedFromEnvironment());
    int burst = 0;
    int runs = 0;
    std::size_t started = 0;
    int logged = 0;
    int allFloods = 0;
    int closes = 0;
    while (burst < bursts) {
        ++runs;
        FormFixture f;
        f.form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
        int expectedLines = 0;
        bool menuAfterClosing = false;
        int floods = 0;
        f.menuChooser = [&](QMenu& menu, QPoint) -> QAction* {
            menuAfterClosing |= f.programEnds > 0;
            QList<QAction*> enabled;
            for (QAction* action : menu.actions()) {
                if (action->isEnabled()) {
                    enabled << action;
                }
            }
            const int pick = std::uniform_int_distribution<int>(0, int(enabled.size()))(rng_);
            QAction* chosen = pick < enabled.size() ? enabled[pick] : nullptr;
            const bool logs =
                chosen && !chosen->text().startsWith('-') && chosen->text() != "Barème à zéro";
            expectedLines += logs && f.etat().questions > 0;
            return chosen;
        };
        // Runs after the window's own handler, which logs without touching the tally. Only the
        // press that closed the window logs: presses handled after it must not.
        bool closeCounted = false;
        connect(f.button("BitBtn5"), &QAbstractButton::clicked, this, [&] {
            if (f.programEnds == 1 && !closeCounted) {
                closeCounted = true;
                expectedLines += f.etat().questions > 0;
            }
        });
        f.duringPause = [&] {
            if (floods < floodsPerRun && std::uniform_int_distribution<int>(0, 39)(rng_) == 0) {
                ++floods;
                ++allFloods;
                postFlood(f);
                return;
            }
            const int presses = std::uniform_int_distribution<int>(0, 4)(rng_);
            for (int k = 0; k < presses; ++k) {
                postRandomPress(f);
            }
        };

        for (; burst < bursts && f.form().isVisible(); ++burst) {
            const int presses = std::uniform_int_distribution<int>(1, 3)(rng_);
            for (int k = 0; k < presses; ++k) {
                postRandomPress(f);
            }
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            checkInvariants(f, burst);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        checkResultsFile(f.resultLines(), expectedLines);
        QVERIFY2(!menuAfterClosing, qPrintable(context_));
        if (f.programEnds > 0) {
            ++closes;
            checkNothingRunsAfterClosing(f, f.resultLines().size());
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        started += f.pauses.size();
        logged += expectedLines;
    }
    qInfo("%s: %d runs, %zu exercises started, %d tallies logged, %d pauses flooded with "
          "thousands of presses, %d closes followed by more presses",
          qPrintable(context_), runs, started, logged, allFloods, closes);
    QVERIFY2(logged > 0 && runs > 1 && allFloods > 0 && closes > 0, qPrintable(context_));
}

void TestRandomInput::checkResultsFile(const QStringList& lines, int expectedLines) {
    if (expectedLines == 0) {
        QVERIFY2(lines.isEmpty(), qPrintable(context_));
        return;
    }
    QCOMPARE(lines.size(), expectedLines + 1);
    QCOMPARE(lines.first(), QStringLiteral("Résultat des tests"));
    const QRegularExpression format(QStringLiteral(
        R"(^14/12/2024 16:05:31 Lecture de clés en clé de (SOL|FA4) (Facile|Très facile) , )"
        R"(Questions: (\d+), Justes: (\d+), Fausses: (\d+), (Note: \d+(,\d+)?|Pas de notation)$)"));
    for (const QString& line : lines.mid(1)) {
        const auto match = format.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(context_ + ": " + line));
        const int graded = (match.captured(4).toInt() + match.captured(5).toInt()) / 8;
        QVERIFY2(graded <= match.captured(3).toInt(), qPrintable(context_ + ": " + line));
        QVERIFY2(match.captured(6).startsWith("Pas") == (graded == 0),
                 qPrintable(context_ + ": " + line));
    }
}

QTEST_MAIN(TestRandomInput)
#include "test_random_input.moc"
