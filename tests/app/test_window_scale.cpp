// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a scaled screen; the scale it expects, in whole device pixels per window
// pixel, is the first argument, and the environment sets the scale factor that gives it.
#include "formfixture.h"
#include "scaledpicture.h"

#include "screen.h"
#include "testargs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace {
int expectedRatio = 1;
} // namespace

class TestWindowScale : public QObject {
    Q_OBJECT

  private slots:
    void wholeScale_data();
    void wholeScale();
    void wholeScreenFactors_data();
    void wholeScreenFactors();
    void windowInWholeDevicePixels();
    void staffAndNotesPixelForPixel();
    void glyphsAndFramePixelForPixel();
    void pressOnAFractionOfAPixel_data();
    void pressOnAFractionOfAPixel();
};

void TestWindowScale::wholeScale_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("expected");

    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1.25 down to 1") << 1.25 << 1;
    QTest::newRow("1.49 down to 1") << 1.49 << 1;
    QTest::newRow("1.5 up to 2") << 1.5 << 2;
    QTest::newRow("1.75 up to 2") << 1.75 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("2.5 up to 3") << 2.5 << 3;
    QTest::newRow("3") << 3.0 << 3;
    QTest::newRow("0.75 up to 1") << 0.75 << 1;
    QTest::newRow("0.4 raised to 1") << 0.4 << 1;
    QTest::newRow("0 raised to 1") << 0.0 << 1;
    QTest::newRow("negative raised to 1") << -2.0 << 1;
    QTest::newRow("not a number") << std::nan("") << 1;
    QTest::newRow("infinite, held at 16") << HUGE_VAL << 16;
}

// Guards against a fractional scale reaching Qt, which would smooth the staff and the notes
// across device pixels, or a scale below 1, which would shrink the window.
void TestWindowScale::wholeScale() {
    QFETCH(double, factor);
    QFETCH(int, expected);
    QCOMPARE(app::wholeScale(factor), expected);
}

void TestWindowScale::wholeScreenFactors_data() {
    QTest::addColumn<QString>("factors");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one screen") << "1.5"
                                << "2";
    QTest::newRow("screens in order") << "0.75;1.75;3"
                                      << "1;2;3";
    QTest::newRow("screens by name") << "eDP-1=1.5;HDMI-1=1"
                                     << "eDP-1=2;HDMI-1=1";
    QTest::newRow("a name holding '='") << "odd=name=2.6"
                                        << "odd=name=3";
    QTest::newRow("unreadable entries kept") << "eDP-1=big;;=1.5"
                                             << "eDP-1=big;;=1.5";
}

// Guards against a screen's own factor given in the environment reaching Qt as a fraction, or
// against names or entries that Qt reads being damaged.
void TestWindowScale::wholeScreenFactors() {
    QFETCH(QString, factors);
    QFETCH(QString, expected);
    QCOMPARE(app::wholeScreenFactors(factors), expected);
}

// Guards against a window that ignores the screen's scale (640 × 480 device pixels on a
// high-density screen) or follows it by a fraction.
void TestWindowScale::windowInWholeDevicePixels() {
    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    QCOMPARE(f.form().windowHandle()->devicePixelRatio(), qreal(expectedRatio));
    QCOMPARE(f.form().size(), QSize(640, 480));
    const QImage shot = f.form().grab().toImage();
    QCOMPARE(shot.size(), QSize(640, 480) * expectedRatio);
}

// Guards against the staff or the notes smoothed, shifted or cut on a scaled screen: during
// the memorisation pause and once the solution shows, the staff is its scale-1 picture with
// the exercise's notes, every pixel an exact square of device pixels.
void TestWindowScale::staffAndNotesPixelForPixel() {
    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    QImage memorisation;
    f.duringPause = [&] { memorisation = f.form().grab().toImage(); };
    f.runExercise(8);
    const QImage solution = f.form().grab().toImage();

    std::array<int, 8> steps{};
    for (int i = 1; i <= 8; ++i) {
        steps[i - 1] = f.etat().solution[i];
    }
    const QImage expected = staffWithNotes(steps);
    const QPoint origin = QPoint(25, 27) * expectedRatio; // Image1
    QCOMPARE(firstScaledDifference(memorisation, origin, expected, expectedRatio), QString());
    QCOMPARE(firstScaledDifference(solution, origin, expected, expectedRatio), QString());
}

// Guards against the button glyphs smoothed by the icon's scaling, and against the frame's
// lines drawn by a pen that a scale widens by a fraction or moves off the window pixels.
void TestWindowScale::glyphsAndFramePixelForPixel() {
    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    const QImage shot = f.form().grab().toImage();
    const int n = expectedRatio;
    QCOMPARE(firstScaledDifference(shot, QPoint(310, 333) * n,
                                   staff::picture(staff::Picture::StartGlyph), n),
             QString());
    QCOMPARE(firstScaledDifference(shot, QPoint(611, 451) * n,
                                   staff::picture(staff::Picture::CloseGlyph), n),
             QString());

    // The frame: a shadow outline from (2, 2) to (635, 475), a highlight one inside and below.
    const QColor dark = f.form().palette().color(QPalette::Dark);
    const QColor light = f.form().palette().color(QPalette::Light);
    QImage frame(640, 480, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    for (int x = 3; x <= 636; ++x) {
        frame.setPixelColor(x, 3, light);
        frame.setPixelColor(x, 476, light);
    }
    for (int y = 3; y <= 476; ++y) {
        frame.setPixelColor(3, y, light);
        frame.setPixelColor(636, y, light);
    }
    for (int x = 2; x <= 635; ++x) {
        frame.setPixelColor(x, 2, dark);
        frame.setPixelColor(x, 475, dark);
    }
    for (int y = 2; y <= 475; ++y) {
        frame.setPixelColor(2, y, dark);
        frame.setPixelColor(635, y, dark);
    }
    QCOMPARE(firstScaledDifference(shot, QPoint(0, 0), frame, n), QString());
}

void TestWindowScale::pressOnAFractionOfAPixel_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPointF>("at"); // in the control
    QTest::addColumn<int>("cell");

    QTest::newRow("staff, last device pixels of column 102")
        << "Image1" << QPointF(102.5, 10.5) << 1;
    QTest::newRow("staff, last device pixels of row 80") << "Image1" << QPointF(10.5, 80.5) << 1;
    QTest::newRow("window margin, last device pixels of row 80") << "" << QPointF(0.5, 80.5) << 1;
}

// Guards against a press on a scaled screen, which falls on a fraction of a window pixel,
// taken for the next window pixel: on the last device pixels of a cell it would answer the
// next cell's note.
void TestWindowScale::pressOnAFractionOfAPixel() {
    QFETCH(QString, control);
    QFETCH(QPointF, at);
    QFETCH(int, cell);

    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    f.click("BitBtn1");
    QWidget* target = control.isEmpty() ? &f.form() : f.form().findChild<QWidget*>(control);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &press);
    QCOMPARE(f.etat().reponses[1], cell);
}

int main(int argc, char* argv[]) {
    if (argc < 2) {
        qCritical("usage: %s RATIO [QTest arguments]", argv[0]);
        return 2;
    }
    expectedRatio = std::atoi(argv[1]);
    app::followScreenScaleInWholeSteps();
    QApplication application(argc, argv);
    TestWindowScale test;
    return QTest::qExec(&test, qtestArguments(argc, argv, 1));
}

#include "test_window_scale.moc"
