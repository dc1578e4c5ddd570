// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a scaled screen, seen through the X server in device pixels.
#include "pictures.h"
#include "scaledpicture.h"
#include "staffreader.h"
#include "tables.h"
#include "testargs.h"
#include "windowlook.h"
#include "xsession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Control rectangles and points are in window pixels at scale 1; each use multiplies them by the
// ratio to reach device pixels on the X screen.
const QPoint staffCorner(25, 27); // Image1
const QRect startButton(307, 331, 38, 36);
const QRect validateButton(241, 300, 169, 25);
const QRect closeButton(608, 448, 25, 25);
const QRect firstSolutionName(100, 156, 39, 15); // Label13

// Every variable through which the environment scales Qt's windows.
const QStringList scaleVariables{"QT_SCALE_FACTOR",
                                 "QT_SCREEN_SCALE_FACTORS",
                                 "QT_ENABLE_HIGHDPI_SCALING",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                 "QT_FONT_DPI",
                                 "QT_USE_PHYSICAL_DPI"};

// Halves with integer division, so odd sizes round down: startButton (307, 331, 38, 36) gives
// (326, 349).
QPoint centreOf(const QRect& r) {
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// The window as at scale 1: one device pixel of each square.
QImage windowPixels(const QImage& shot, int ratio) {
    // Takes the top-left device pixel of each ratio × ratio square, and integer division drops any
    // leftover row or column: a 1280 × 960 shot at ratio 2 gives 640 × 480, with pixel (10, 5)
    // read from (20, 10).
    QImage pixels(shot.size() / ratio, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            pixels.setPixel(x, y, shot.pixel(x * ratio, y * ratio));
        }
    }
    return pixels;
}

} // namespace

// Each test launches the program into program_, and cleanup kills it before the next row. launch
// sets area_ and ratio_, which click, window and notes then rely on.
class TestE2eScale : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void windowFollowsTheScale_data();
    void windowFollowsTheScale();
    void exerciseAtScaleTwo();
    void cleanup();

  private:
    bool launch(const QStringList& environment, int ratio);
    QImage window() const { return x_.grab(area_); }
    // For startButton at ratio 2 the centre (326, 349) becomes (652, 698), then the window's
    // screen origin is added.
    void click(const QRect& control) { x_.click(area_.topLeft() + centreOf(control) * ratio_); }
    std::optional<std::array<int, 8>> notes() const;

    XSession x_;
    QTemporaryDir home_;
    QProcess program_;
    QRect area_;
    int ratio_ = 1;
};

// At scale 3 the window is 1920 × 1440 device pixels, so a smaller screen could not hold it.
void TestE2eScale::initTestCase() {
    QVERIFY2(x_.isOpen(), "no X display: run under xvfb-run");
    QVERIFY(home_.isValid());
    QVERIFY2(x_.screenSize().width() >= 1920 && x_.screenSize().height() >= 1440,
             "the screen must hold a window at scale 3");
}

// Starts the program with `environment` ("NAME=value") over one free of any scale, and waits
// for its window, `ratio` times 640 × 480 device pixels, to paint.
bool TestE2eScale::launch(const QStringList& environment, int ratio) {
    // Removing every scale variable first means only the row's own settings reach the program.
    // LC_ALL is removed so that it cannot override the French LANG.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : scaleVariables) {
        env.remove(name);
    }
    env.insert("HOME", home_.path());
    env.insert("LANG", "fr_FR.UTF-8");
    env.remove("LC_ALL");
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const QString& setting : environment) {
        // Splits at the first '=' only, so a value that contains '=' is kept whole.
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    program_.setProcessEnvironment(env);
    program_.start(QCoreApplication::arguments().at(1), {});
    // Set before polling so that later clicks and reads use this launch's ratio even if the wait
    // fails.
    ratio_ = ratio;
    QElapsedTimer timer;
    timer.start();
    // Polls every 20 ms for up to 10 s. The window counts as painted once the pixels one step
    // inside both opposite corners show windowColour.
    while (timer.elapsed() < 10'000) {
        area_ = x_.findWindow(windowTitle);
        if (!area_.isEmpty() && x_.pixel(area_.topLeft() + QPoint(1, 1)) == windowColour &&
            x_.pixel(area_.bottomRight() - QPoint(1, 1)) == windowColour) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

// Reads the eight notes from the window scaled back to scale 1. A single unreadable note gives
// nullopt, which exerciseAtScaleTwo takes as the notes being gone.
std::optional<std::array<int, 8>> TestE2eScale::notes() const {
    const QImage pixels = windowPixels(window(), ratio_);
    std::array<int, 8> steps{};
    for (int i = 1; i <= 8; ++i) {
        const auto step = staffreader::noteStep(pixels, i);
        if (!step) {
            return std::nullopt;
        }
        steps[i - 1] = *step;
    }
    return steps;
}

// Each row's ratio is the whole number the window is expected to scale by; fractional settings are
// expected rounded, 1.5 up to 2 and 0.75 down to 1, even with PassThrough rounding.
void TestE2eScale::windowFollowsTheScale_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<int>("ratio");

    const QByteArray none;
    QTest::newRow("no scale") << QStringList{} << none << 1;
    QTest::newRow("QT_SCALE_FACTOR=2") << QStringList{"QT_SCALE_FACTOR=2"} << none << 2;
    QTest::newRow("QT_SCALE_FACTOR=1.5, up to 2")
        << QStringList{"QT_SCALE_FACTOR=1.5"} << none << 2;
    QTest::newRow("QT_SCALE_FACTOR=0.75, up to 1")
        << QStringList{"QT_SCALE_FACTOR=0.75"} << none << 1;
    QTest::newRow("QT_SCALE_FACTOR=3") << QStringList{"QT_SCALE_FACTOR=3"} << none << 3;
    QTest::newRow("QT_SCREEN_SCALE_FACTORS=1.5, up to 2")
        << QStringList{"QT_SCREEN_SCALE_FACTORS=1.5"} << none << 2;
    QTest::newRow("Xft.dpi 192") << QStringList{} << QByteArray("Xft.dpi:\t192\n") << 2;
    QTest::newRow("Xft.dpi 144, up to 2") << QStringList{} << QByteArray("Xft.dpi:\t144\n") << 2;
    QTest::newRow("Xft.dpi 120, down to 1") << QStringList{} << QByteArray("Xft.dpi:\t120\n") << 1;
    QTest::newRow("Xft.dpi 144 with Qt's rounding turned off")
        << QStringList{"QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough"}
        << QByteArray("Xft.dpi:\t144\n") << 2;
}

// Guards against a window that ignores the screen's scale or follows it by a fraction: its
// size in device pixels, and the bare staff and the start glyph with every pixel an exact
// square of device pixels (at scale 1, the pictures themselves, pixel for pixel).
void TestE2eScale::windowFollowsTheScale() {
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, resources);
    QFETCH(int, ratio);
    // Set before launch so the program sees the X resources as it starts; cleanup clears them
    // again.
    x_.setResources(resources);
    QVERIFY2(launch(environment, ratio), "the window never painted");
    QCOMPARE(area_.size(), QSize(640, 480) * ratio);
    const QImage shot = window();
    const QImage staff =
        staff::picture(staff::Picture::Image1).convertToFormat(QImage::Format_RGB32);
    // An empty string means every picture pixel matched a full ratio × ratio square of the shot.
    QCOMPARE(firstScaledDifference(shot, staffCorner * ratio, staff, ratio), QString());
    QCOMPARE(firstScaledDifference(shot, QPoint(310, 333) * ratio,
                                   staff::picture(staff::Picture::StartGlyph), ratio),
             QString());
}

// Guards against notes smoothed or off their window pixels at scale 2, in the memorisation
// pause and once the solution shows.
void TestE2eScale::exerciseAtScaleTwo() {
    QVERIFY2(launch({"QT_SCALE_FACTOR=2"}, 2), "the window never painted");
    QCOMPARE(area_.size(), QSize(1280, 960));

    click(startButton);
    // 1.5 s after the press the exercise is still in its memorisation pause, so the notes are in
    // view.
    QThread::msleep(1'500);
    const auto shown = notes();
    QVERIFY2(shown, "no notes during the memorisation pause");
    const QImage expected = staffWithNotes(*shown);
    QCOMPARE(firstScaledDifference(window(), staffCorner * 2, expected, 2), QString());

    QElapsedTimer timer;
    timer.start();
    // Waits up to 10 s for the notes to vanish, which marks the end of the pause.
    while (notes() && timer.elapsed() < 10'000) {
        QThread::msleep(50);
    }
    QThread::msleep(300);
    for (const int step : *shown) {
        // Each answer key is 40 window pixels wide from x 183: index 2 gives QRect(263, 224, 40,
        // 35), whose centre click then doubles.
        const int index = drill::numnote(step, 0);
        click(QRect(183 + 40 * index, 224, 40, 35));
    }
    click(validateButton);
    QThread::msleep(500);
    const QImage solution = window();
    // After validation the same notes must be back at the same place, drawn as exact 2 × 2
    // squares.
    QCOMPARE(firstScaledDifference(solution, staffCorner * 2, expected, 2), QString());
    QVERIFY2(hasInk(solution, QRect(firstSolutionName.topLeft() * 2, firstSolutionName.size() * 2)),
             "no solution under the staff");

    click(closeButton);
    QVERIFY(program_.waitForFinished(5'000));
    QCOMPARE(program_.exitCode(), 0);
}

// Killing a leftover program keeps the next row's findWindow from finding the old window; clearing
// the resources keeps one Xft.dpi row from leaking into the next.
void TestE2eScale::cleanup() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
    x_.setResources({});
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The program under test must be the first argument, since launch reads it from there; without
    // it the test exits with code 2.
    if (argc < 2) {
        qCritical("usage: %s LECTURE_CLES", argv[0]);
        return 2;
    }
    TestE2eScale test;
    return QTest::qExec(&test, qtestArguments(argc, argv, 1));
}

#include "test_e2e_scale.moc"
