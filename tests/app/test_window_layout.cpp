// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "bevel.h"
#include "screen.h"
#include "tables.h"

#include "imagecontrol.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

// Checks the main window's start-up layout against tables of expected values. Each *_data slot
// lists one row per control, and its matching slot fetches the row, looks the control up in a
// fresh FormFixture and compares place, size, text, font and colours. Other slots check the
// children's stacking and focus order, the window's own properties, sampled pixels of a grab of
// the shown form, the centring arithmetic on its own, and the drill's state right after start-up.
// init builds a new fixture before each test function and data row, and cleanup destroys it, so
// nothing one row shows or changes reaches the next.
Q_DECLARE_METATYPE(QRect)

namespace {
// The form's background colour; it is also what labels that fill their own background must paint
// and what bare spots of the grabbed window must show.
const QColor windowColour(239, 255, 215);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
// Default-constructed, so isValid() is false; labels() branches on isValid() rather than comparing
// this colour.
const QColor none; // transparent background, or the system's window-text colour
} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

  private slots:
    void init() { fixture = std::make_unique<FormFixture>(); }
    void cleanup() { fixture.reset(); }

    void labels_data();
    void labels();
    void buttons_data();
    void buttons();
    void images_data();
    void images();
    void stackingAndTabOrder();
    void windowProperties();
    void pixelsAtStartUp_data();
    void pixelsAtStartUp();
    void centredPosition_data();
    void centredPosition();
    void drillStateAtStartUp();

  private:
    // Owned here and rebuilt for every row, so a slot that calls show() on the form leaves no
    // shown window behind it.
    std::unique_ptr<FormFixture> fixture;
};

void TestWindowLayout::labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("autoSized");
    QTest::addColumn<QRect>("box"); // an auto-sized label: its top-left corner only
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");

    // For auto-sized rows only the top-left corner counts: labels() works out their expected size
    // from the font, so the zero size here is never compared.
    auto at = [](int x, int y) { return QRect(x, y, 0, 0); };
    QTest::newRow("Label1") << "Label1" << true << at(11, 179) << "Vos réponses:" << 11 << blue
                            << none;
    QTest::newRow("Label2") << "Label2" << true << at(26, 156) << "Solution:" << 11 << blue << none;
    QTest::newRow("Label3") << "Label3" << true << at(356, 425) << "Questions: 0" << 11 << red
                            << windowColour;
    QTest::newRow("Label4") << "Label4" << true << at(227, 437) << "Justes : 0" << 11 << red
                            << windowColour;
    QTest::newRow("Label5") << "Label5" << true << at(227, 453) << "Fausses : 0" << 11 << red
                            << windowColour;
    // Auto-sized with empty text, so its expected size traces to QSize(horizontalAdvance("") = 0,
    // metrics.height()), a zero-width label.
    QTest::newRow("Label6") << "Label6" << true << at(356, 439) << "" << 11 << red << windowColour;
    QTest::newRow("Label8") << "Label8" << true << at(356, 454) << "Note  :" << 11 << red
                            << windowColour;
    QTest::newRow("Label9") << "Label9" << false << QRect(56, 6, 532, 13) << "" << 11 << black
                            << none;
    QTest::newRow("Label10") << "Label10" << false << QRect(36, 207, 572, 13) << "" << 11 << blue
                             << windowColour;
    QTest::newRow("Label11") << "Label11" << false << QRect(192, 386, 272, 13)
                             << "  Programme de lecture de clés sans mélanges  " << 11 << white
                             << QColor(12, 1, 222);
    QTest::newRow("Label12") << "Label12" << false << QRect(201, 406, 251, 13) << "Facile" << 9
                             << none << windowColour;
    // Two rows of eight cells, 60 pixels apart: i = 0 gives Label13 at (100, 156) and Label21 at
    // (99, 179), both 39 wide; i = 7 gives Label20 at (520, 156) and Label28 at (519, 179), both
    // 41 wide.
    for (int i = 0; i < 8; ++i) {
        const QString solution = QStringLiteral("Label%1").arg(13 + i);
        QTest::newRow(qPrintable(solution))
            << solution << false << QRect(100 + 60 * i, 156, i == 7 ? 41 : 39, 15) << "" << 11
            << none << windowColour;
        const QString answer = QStringLiteral("Label%1").arg(21 + i);
        QTest::newRow(qPrintable(answer))
            << answer << false << QRect(99 + 60 * i, 179, i == 0 ? 39 : 41, 15) << "" << 11 << none
            << windowColour;
    }
}

// Guards against a label with the wrong place, size, start-up text, font or colours.
void TestWindowLayout::labels() {
    QFETCH(QString, name);
    QFETCH(bool, autoSized);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(QColor, colour);
    QFETCH(QColor, background);

    const app::Label* label = fixture->label(qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), box.topLeft());
    const QFontMetrics metrics(label->font());
    // An auto-sized label must be exactly as wide as its text's advance and as tall as one line of
    // its own font, so a change of text or font that does not resize it fails here.
    if (autoSized) {
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    } else {
        QCOMPARE(label->size(), box.size());
    }
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QVERIFY(label->font().bold());
    const QString family = QFontInfo(label->font()).family();
    // QFontInfo reports the family actually matched on this machine, so either of two families is
    // accepted.
    QVERIFY2(family == "MS Sans Serif" || family == "Liberation Sans", qPrintable(family));
    const QColor systemText = QApplication::palette().color(QPalette::WindowText);
    // An invalid expected colour means the label keeps the application palette's window-text
    // colour rather than setting its own.
    QCOMPARE(label->palette().color(QPalette::WindowText), colour.isValid() ? colour : systemText);
    // Background filling must be on exactly when a background colour is expected; an invalid one
    // means the label is transparent.
    QCOMPARE(label->autoFillBackground(), background.isValid());
    if (background.isValid()) {
        QCOMPARE(label->palette().color(QPalette::Window), background);
    }
}

void TestWindowLayout::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(307, 331, 38, 36) << "" << 13 << true;
    QTest::newRow("BitBtn5") << "BitBtn5" << QRect(608, 448, 25, 25) << "" << 13 << true;
    QTest::newRow("Button1") << "Button1" << QRect(43, 400, 75, 25) << "Paramètres" << 11 << false;
    const char* captions[] = {"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};
    // Seven buttons named Button2 to Button8, each 40 wide, side by side from x 183: i = 6 puts
    // "SI" at x 423.
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("Button%1").arg(2 + i);
        QTest::newRow(qPrintable(name))
            << name << QRect(183 + 40 * i, 224, 40, 35) << captions[i] << 13 << true;
    }
    QTest::newRow("Button9") << "Button9" << QRect(184, 264, 280, 25)
                             << "Efface la dernière réponse" << 13 << true;
    QTest::newRow("Button10") << "Button10" << QRect(241, 300, 169, 25) << "Validation - Abandon"
                              << 13 << true;
}

// Guards against a button with the wrong place, size, caption or font.
void TestWindowLayout::buttons() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    const app::PushButton* button = fixture->button(qPrintable(name));
    QCOMPARE(button->geometry(), box);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->font().pixelSize(), pixelSize);
    QCOMPARE(button->font().bold(), bold);
    // Every listed button must be shown and usable from start-up, before any exercise begins.
    QVERIFY(!button->isHidden());
    QVERIFY(button->isEnabled());
}

void TestWindowLayout::images_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("shown");

    // Only Image1 shows at start-up; Image2 to Image7 share the corner (66, 47) and Image8 nearly
    // covers Image1, all hidden until needed.
    QTest::newRow("Image1") << "Image1" << QRect(25, 27, 600, 100) << true;
    QTest::newRow("Image2") << "Image2" << QRect(66, 47, 32, 64) << false;
    QTest::newRow("Image3") << "Image3" << QRect(66, 47, 31, 63) << false;
    QTest::newRow("Image4") << "Image4" << QRect(66, 47, 24, 61) << false;
    QTest::newRow("Image5") << "Image5" << QRect(66, 47, 31, 63) << false;
    QTest::newRow("Image6") << "Image6" << QRect(66, 47, 31, 61) << false;
    QTest::newRow("Image7") << "Image7" << QRect(66, 47, 32, 63) << false;
    QTest::newRow("Image8") << "Image8" << QRect(25, 27, 601, 126) << false;
}

// Guards against a staff picture out of place or an overlay left showing at start-up.
void TestWindowLayout::images() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(bool, shown);

    // isVisible() is true only when every ancestor is shown too, so without this even Image1 would
    // report false.
    fixture->form().show();
    const auto* image = fixture->form().findChild<staff::ImageControl*>(name);
    QVERIFY(image);
    QCOMPARE(image->geometry(), box);
    QCOMPARE(image->isVisible(), shown);
}

// Guards against controls created out of stacking order (a label over a picture, a button
// under a label) and a wrong keyboard focus order.
void TestWindowLayout::stackingAndTabOrder() {
    QStringList stacking;
    // QObject::children() keeps sibling widgets in stacking order, bottom first, since raise() and
    // lower() reorder that list; unnamed children and the popup menu are left out.
    for (const QObject* child : fixture->form().children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty() &&
            child->objectName() != "PopupMenu1") {
            stacking << child->objectName();
        }
    }
    // Bottom to top: labels and the bevel first, then the pictures, the cell labels, and the
    // buttons on top.
    const QStringList expected =
        QStringLiteral(
            "Label3 Label4 Label1 Label2 Label5 Label6 Label8 Label9 Bevel3 Label10 Label11 "
            "Label12 "
            "Image1 Image2 Image3 Image4 Image5 Image6 Image7 Image8 notes "
            "Label13 Label14 Label15 Label16 Label17 Label18 Label19 Label20 "
            "Label21 Label22 Label23 Label24 Label25 Label26 Label27 Label28 "
            "BitBtn1 BitBtn5 Button1 Button2 Button3 Button4 Button5 Button6 Button7 Button8 "
            "Button9 Button10")
            .split(' ');
    QCOMPARE(stacking, expected);

    QStringList tabOrder;
    // From BitBtn1 the chain has twelve focusable stops: BitBtn1, BitBtn5 and Button1 to Button10,
    // the same count as the tail of the expected list.
    QWidget* widget = fixture->button("BitBtn1");
    for (int i = 0; i < 12; ++i) {
        tabOrder << widget->objectName();
        // Steps over widgets that take no focus, such as labels and pictures, so that only real
        // tab stops are recorded.
        do {
            widget = widget->nextInFocusChain();
        } while (widget->focusPolicy() == Qt::NoFocus);
    }
    // The focus order must follow the buttons' order in the stacking list, from BitBtn1 to its
    // end.
    QCOMPARE(tabOrder, expected.mid(expected.indexOf("BitBtn1")));
}

// Guards against a window with a frame, a wrong size, title or colour, or a context menu.
void TestWindowLayout::windowProperties() {
    app::TForm1& form = fixture->form();
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form.windowTitle(), "Reconnaissance auditive de battues");
    // Equal minimum and maximum sizes hold the window at 640 × 480.
    QCOMPARE(form.minimumSize(), QSize(640, 480));
    QCOMPARE(form.maximumSize(), QSize(640, 480));
    QCOMPARE(form.palette().color(QPalette::Window), windowColour);
    QCOMPARE(form.font().pixelSize(), 11);
    QVERIFY(!form.font().bold());
    const QString family = QFontInfo(form.font()).family();
    QVERIFY2(family == "Comic Sans MS" || family == "Comic Neue", qPrintable(family));
    QCOMPARE(form.contextMenuPolicy(), Qt::PreventContextMenu);
}

void TestWindowLayout::pixelsAtStartUp_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("outer margin") << QPoint(0, 0) << windowColour;
    QTest::newRow("margin right of the frame") << QPoint(638, 240) << windowColour;
    QTest::newRow("inside the frame") << QPoint(320, 200) << windowColour;
    // Inside Label11's box, which spans x 192 to 463 and y 386 to 398, on its leading blanks.
    QTest::newRow("title background, left blanks") << QPoint(194, 392) << QColor(12, 1, 222);
    // The box's last pixel: 192 + 272 − 1 = 463 across and 386 + 13 − 1 = 398 down.
    QTest::newRow("title background, right end") << QPoint(463, 398) << QColor(12, 1, 222);
    // One column past the box, where the window colour must show again.
    QTest::newRow("right of the title") << QPoint(464, 392) << windowColour;
    QTest::newRow("staff line, bottom") << QPoint(300, 90) << black;
    QTest::newRow("staff line, top") << QPoint(591, 66) << black;
    QTest::newRow("between staff lines") << QPoint(300, 87) << white;
    // Image1 covers x 25 to 624, so x 626 lies beyond it.
    QTest::newRow("right of Image1") << QPoint(626, 80) << windowColour;
    QTest::newRow("closing line") << QPoint(64, 78) << black;
    QTest::newRow("no clef overlay: white right of the treble clef") << QPoint(90, 60) << white;
    // Inside BitBtn1, whose box spans x 307 to 344 and y 331 to 366.
    QTest::newRow("start glyph, yellow tile") << QPoint(312, 340) << QColor(252, 255, 111);
}

// Guards against what the pupil sees at start-up differing from the layout: the window
// colour, the title's background, the bare staff, the start button's glyph.
void TestWindowLayout::pixelsAtStartUp() {
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    fixture->form().show();
    // grab() renders the form and its children into one image, so a hidden overlay or a wrong fill
    // changes the sampled pixel.
    const QImage shot = fixture->form().grab().toImage();
    QCOMPARE(shot.pixelColor(at), colour);
}

void TestWindowLayout::centredPosition_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");

    // (1024 − 640) / 2 = 192 across and (768 − 480) / 2 = 144 down.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(192, 144);
    // (1025 − 640) / 2 = 192.5 and (769 − 480) / 2 = 144.5, both expected rounded down.
    QTest::newRow("odd sizes round down") << QSize(1025, 769) << QPoint(192, 144);
    QTest::newRow("exact fit") << QSize(640, 480) << QPoint(0, 0);
    // The window is larger than the screen both ways, so both coordinates are held at 0 rather
    // than going negative.
    QTest::newRow("smaller screen") << QSize(600, 400) << QPoint(0, 0);
    // Only the width is short: x is held at 0 while y is still (800 − 480) / 2 = 160.
    QTest::newRow("narrower only") << QSize(500, 800) << QPoint(0, 160);
}

// Guards against an off-centre window or one pushed off the top-left of a small screen.
void TestWindowLayout::centredPosition() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(app::centredPosition(screen, QSize(640, 480)), expected);
}

// Guards against a start-up sequence that leaves the drill in anything but its start values.
void TestWindowLayout::drillStateAtStartUp() {
    const drill::Etat& etat = fixture->etat();
    QCOMPARE(etat.cle, 0);
    QCOMPARE(etat.niveau, 2);
    QCOMPARE(etat.curseur, 0);
    QCOMPARE(etat.questions, 0);
    QCOMPARE(etat.moyenne, drill::SANS_MOYENNE);
    QVERIFY(!etat.encours);
    // The answers are indexed from 1 to 8, so index 0 is not checked.
    for (int i = 1; i <= 8; ++i) {
        QCOMPARE(etat.reponses[i], drill::VIDE);
    }
}

int main(int argc, char* argv[]) {
    // Runs before the QApplication is built, since Qt fixes its screen scaling when the
    // application object is created.
    app::followScreenScaleInWholeSteps();
    QApplication application(argc, argv);
    TestWindowLayout test;
    // qExec runs the private slots in declaration order, with init and cleanup around each one and
    // around each data row.
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_layout.moc"
