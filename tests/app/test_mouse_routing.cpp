// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "statustexts.h"
#include "tables.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

// (0, 0) is avoided: QTest takes a null point for the centre of the window.
// Presses go through the window system's path (QWindow), so Qt finds the control under the
// pointer and propagates ignored presses to the parent as it would for a real mouse.
class TestMouseRouting : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void press_data();
    void press();
    void doubleClick_data();
    void doubleClick();

  private:
    // Shows the window under clef kind `cle` with an exercise open for answers.
    void openAnswers(int cle);
    std::unique_ptr<FormFixture> fixture;
};

void TestMouseRouting::init() {
    fixture = std::make_unique<FormFixture>();
}

void TestMouseRouting::openAnswers(int cle) {
    if (cle != 0) {
        fixture->form().drill().changeClef(cle);
    }
    fixture->form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture->form()));
    fixture->click("BitBtn1");
    QCOMPARE(fixture->etat().curseur, 1);
}

void TestMouseRouting::press_data() {
    QTest::addColumn<int>("cle");
    QTest::addColumn<QPoint>("at"); // window coordinates
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("cell"); // 0: the press must do nothing

    const auto L = Qt::LeftButton;
    QTest::newRow("staff, Image1 (10, 10)") << 0 << QPoint(35, 37) << L << 1;
    QTest::newRow("staff, Image1 (550, 90)") << 0 << QPoint(575, 117) << L << 12;
    QTest::newRow("staff, right button") << 0 << QPoint(35, 37) << Qt::RightButton << 1;
    QTest::newRow("staff, middle button") << 0 << QPoint(35, 37) << Qt::MiddleButton << 1;
    QTest::newRow("margin, top left") << 0 << QPoint(0, 1) << L << 1;
    QTest::newRow("margin, right") << 0 << QPoint(637, 100) << L << 13;
    QTest::newRow("margin, bottom right, right button")
        << 0 << QPoint(639, 479) << Qt::RightButton << 37;
    QTest::newRow("margin, bottom") << 0 << QPoint(300, 477) << L << 2 + 5 * 6 + 1;
    QTest::newRow("frame inside") << 0 << QPoint(2, 300) << L << 0;
    QTest::newRow("frame, window colour") << 0 << QPoint(20, 300) << L << 0;
    QTest::newRow("title label") << 0 << QPoint(300, 390) << L << 0;
    QTest::newRow("status label under the frame") << 0 << QPoint(360, 428) << L << 0;
    QTest::newRow("answer label") << 0 << QPoint(110, 183) << L << 0;
    QTest::newRow("prompt label") << 0 << QPoint(300, 210) << Qt::RightButton << 0;
    QTest::newRow("note button, right press") << 0 << QPoint(200, 240) << Qt::RightButton << 0;
    QTest::newRow("validation button, middle press")
        << 0 << QPoint(300, 310) << Qt::MiddleButton << 0;
    QTest::newRow("close button, right press") << 0 << QPoint(620, 460) << Qt::RightButton << 0;
    QTest::newRow("bass clef overlay") << 2 << QPoint(70, 60) << L << 0;
    QTest::newRow("staff beside the overlay") << 2 << QPoint(300, 60) << L << 3;
    QTest::newRow("grand staff") << 7 << QPoint(300, 60) << L << 0;
    QTest::newRow("below the grand staff's bottom") << 7 << QPoint(300, 150) << L << 0;
}

// Guards against presses reaching FormMouseDown through a control that should swallow them
// (labels, frame, overlays, grand staff, buttons pressed with another button), against
// coordinates taken relative to the wrong widget, and against a context menu opening.
void TestMouseRouting::press() {
    QFETCH(int, cle);
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, cell);

    openAnswers(cle);
    QTest::mousePress(fixture->form().windowHandle(), button, {}, at);
    QTest::mouseRelease(fixture->form().windowHandle(), button, {}, at);
    QCoreApplication::processEvents();

    QCOMPARE(fixture->etat().reponses[1], cell == 0 ? drill::VIDE : cell);
    QCOMPARE(fixture->etat().curseur, cell == 0 ? 1 : 2);
    QCOMPARE(fixture->answerRow().first(), app::answerText(cell == 0 ? drill::VIDE : cell));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void TestMouseRouting::doubleClick_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("answers");

    QTest::newRow("staff") << QPoint(35, 37) << 2;
    QTest::newRow("margin") << QPoint(1, 1) << 2;
    QTest::newRow("label") << QPoint(300, 390) << 0;
    QTest::newRow("frame") << QPoint(20, 300) << 0;
    QTest::newRow("note button, two clicks") << QPoint(200, 240) << 2;
}

// Guards against the second press of a double click being lost, or counted twice, on the
// staff and the margin, and against it leaking from a label or the frame to the window.
void TestMouseRouting::doubleClick() {
    QFETCH(QPoint, at);
    QFETCH(int, answers);

    openAnswers(0);
    QTest::mouseDClick(fixture->form().windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QCOMPARE(fixture->etat().curseur, 1 + answers);
}

QTEST_MAIN(TestMouseRouting)
#include "test_mouse_routing.moc"
