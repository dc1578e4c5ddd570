// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagecontrol.h"
#include "inkgrid.h"
#include "notelayer.h"
#include "pictures.h"

#include <QBackingStore>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

using staff::Picture;

Q_DECLARE_METATYPE(std::optional<staff::Picture>)

namespace {

// The staff area as the window lays it out: Image1, at most one picture over it, the note
// layer on top.
struct Scene {
    QWidget form;
    staff::ImageControl* image1;
    staff::NoteLayer* layer;

    Scene(std::optional<Picture> over, QRect overBox) {
        form.setFixedSize(640, 480);
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, QColor(239, 255, 215));
        form.setPalette(palette);
        image1 = new staff::ImageControl([] { return staff::picture(Picture::Image1); }, &form);
        image1->setGeometry(25, 27, 600, 100);
        if (over) {
            auto* top = new staff::ImageControl([p = *over] { return staff::picture(p); }, &form);
            top->setGeometry(overBox);
        }
        layer = new staff::NoteLayer(&form);
        layer->setGeometry(25, 27, 601, 126);
        form.show();
    }

    QImage shown() { return form.grab().toImage(); }
};

void drawExercise(staff::NoteLayer& layer, const QList<int>& steps, bool grandePortee) {
    for (int i = 1; i <= 8; ++i) {
        layer.Noire(60 * i + 30, steps[i - 1], grandePortee);
    }
}

} // namespace

class TestStaffNoteLayer : public QObject {
    Q_OBJECT
  private slots:
    void noteSitsOnItsLine();
    void wipeGivesBackTheBareArtwork_data();
    void wipeGivesBackTheBareArtwork();
    void noteReachesTheWindowSurfaceBeforeNoireReturns();
    void pressesGoThroughToTheStaff();
};

// Guards against a layer that places notes off the staff rows or columns of the window.
void TestStaffNoteLayer::noteSitsOnItsLine() {
    Scene scene(std::nullopt, QRect());
    scene.layer->Noire(90, 6, false);
    // Note 1 on the middle line (window y 78), head on x 111 to 118.
    const QStringList expected{
        "................", "......XXXX......", ".....XXXXXX.....",
        "....XXXXXXXX....", "XXXXXXXXXXXXXXXX", "....XXXXXXXX....",
        ".....XXXXXX.....", "......XXXX......", "................",
    };
    QCOMPARE(inkGrid(scene.shown(), QRect(107, 74, 16, 9)), expected);
}

// Guards against a wipe that leaves notes or ledger lines behind or damages the artwork, and
// against one that acts at once instead of at the next processing of events, which would leave
// a note drawn in between on the staff.
void TestStaffNoteLayer::wipeGivesBackTheBareArtwork_data() {
    QTest::addColumn<std::optional<Picture>>("over");
    QTest::addColumn<QRect>("overBox");
    QTest::addColumn<bool>("grandePortee");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("noteAfterWipe");
    const QList<int> single{6, 11, 12, 17, 0, -1, -4, 3};
    for (const bool noteAfterWipe : {false, true}) {
        const char* when = noteAfterWipe ? ", note drawn after the wipe" : "";
        QTest::addRow("treble clef%s", when)
            << std::optional<Picture>() << QRect() << false << single << noteAfterWipe;
        QTest::addRow("F clef overlay%s", when)
            << std::optional(Picture::Image2) << QRect(66, 47, 32, 64) << false << single
            << noteAfterWipe;
        QTest::addRow("C clef overlay%s", when)
            << std::optional(Picture::Image6) << QRect(66, 47, 31, 61) << false << single
            << noteAfterWipe;
        QTest::addRow("grand staff%s", when)
            << std::optional(Picture::Image8) << QRect(25, 27, 601, 126) << true
            << QList<int>{0, -1, -12, -16, 15, 4, -6, 10} << noteAfterWipe;
    }
}

void TestStaffNoteLayer::wipeGivesBackTheBareArtwork() {
    QFETCH(std::optional<Picture>, over);
    QFETCH(QRect, overBox);
    QFETCH(bool, grandePortee);
    QFETCH(QList<int>, steps);
    QFETCH(bool, noteAfterWipe);
    Scene scene(over, overBox);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.form));
    const QImage bare = scene.shown();

    drawExercise(*scene.layer, steps, grandePortee);
    const QImage withNotes = scene.shown();
    QVERIFY(withNotes != bare);
    scene.layer->effacenotes();
    QCOMPARE(scene.shown(), withNotes);
    if (noteAfterWipe) {
        scene.layer->Noire(300, 5, grandePortee);
        QVERIFY(scene.shown() != withNotes);
    }
    QCoreApplication::processEvents();
    QCOMPARE(scene.shown(), bare);
}

// Guards against a note that only reaches the screen at the next processing of events: the
// caller blocks the thread right after drawing, and the pupil must see the notes meanwhile.
void TestStaffNoteLayer::noteReachesTheWindowSurfaceBeforeNoireReturns() {
    Scene scene(std::nullopt, QRect());
    QVERIFY(QTest::qWaitForWindowExposed(&scene.form));
    QCoreApplication::processEvents();
    const auto onScreen = [&] {
        return scene.form.screen()->grabWindow(scene.form.winId()).toImage();
    };
    const QRect head(111, 75, 8, 7); // note 1 on step 6
    QVERIFY(inkGrid(onScreen(), head).join("").contains('.'));

    scene.layer->Noire(90, 6, false);
    QCOMPARE(inkGrid(onScreen(), QRect(111, 77, 8, 3)),
             (QStringList{"XXXXXXXX", "XXXXXXXX", "XXXXXXXX"}));

    scene.layer->effacenotes();
    QCoreApplication::processEvents();
    QCOMPARE(inkGrid(onScreen(), QRect(111, 77, 8, 3)),
             (QStringList{"........", "XXXXXXXX", "........"}));
}

// Guards against the layer swallowing presses meant for the staff picture under it.
void TestStaffNoteLayer::pressesGoThroughToTheStaff() {
    Scene scene(std::nullopt, QRect());
    QVERIFY(QTest::qWaitForWindowExposed(&scene.form));
    QList<QPoint> presses;
    scene.image1->setPressHandler([&](QPoint p) { presses << p; });
    scene.layer->Noire(90, 6, false);
    QTest::mousePress(scene.form.windowHandle(), Qt::LeftButton, {}, QPoint(115, 78));
    QTest::mouseRelease(scene.form.windowHandle(), Qt::LeftButton, {}, QPoint(115, 78));
    QCOMPARE(presses, QList<QPoint>{QPoint(90, 51)});
}

QTEST_MAIN(TestStaffNoteLayer)
#include "test_staff_notelayer.moc"
