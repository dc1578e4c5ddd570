// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagecontrol.h"

#include <QTest>

namespace {

const QColor background(239, 255, 215);

// Every pixel different, so that a shift, a scale or a flip shows.
QImage pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 4, y * 2, (x + y) % 2 ? 0 : 255));
        }
    }
    return image;
}

// Counts the presses that reach it, as the window does with its own handler.
class Parent : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

class TestStaffImageControl : public QObject {
    Q_OBJECT
  private slots:
    void showsItsPictureUnscaledAndClipped_data();
    void showsItsPictureUnscaledAndClipped();
    void swallowsEveryPress_data();
    void swallowsEveryPress();
    void decodesOnceWhenFirstPainted();
};

// Guards against a control that stretches, centres or overflows its picture, or paints over
// the window where its picture ends.
void TestStaffImageControl::showsItsPictureUnscaledAndClipped_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("controlSize");
    QTest::newRow("control one pixel smaller, like Image3") << QSize(32, 64) << QSize(31, 63);
    QTest::newRow("control narrower, like Image4") << QSize(24, 64) << QSize(24, 61);
    QTest::newRow("control larger, like Image8") << QSize(60, 48) << QSize(61, 46);
    QTest::newRow("control larger both ways") << QSize(20, 20) << QSize(40, 30);
}

void TestStaffImageControl::showsItsPictureUnscaledAndClipped() {
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, controlSize);
    QWidget form;
    form.setFixedSize(200, 150);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, background);
    form.setPalette(palette);
    const QImage picture = pattern(pictureSize);
    const QPoint at(66, 47);
    auto* control = new staff::ImageControl([picture] { return picture; }, &form);
    control->setGeometry(QRect(at, controlSize));
    form.show();

    const QImage shown = form.grab().toImage();
    const QRect controlBox(at, controlSize);
    for (int y = 0; y < form.height(); ++y) {
        for (int x = 0; x < form.width(); ++x) {
            const QPoint p(x, y);
            const QPoint inPicture = p - at;
            const bool fromPicture = controlBox.contains(p) && picture.rect().contains(inPicture);
            const QRgb expected = fromPicture ? picture.pixel(inPicture) : background.rgb();
            QVERIFY2(shown.pixel(p) == expected, qPrintable(QString("at %1,%2").arg(x).arg(y)));
        }
    }
}

// Guards against presses on an image leaking to the window's own handler, and against the
// staff's handler missing a press or getting window coordinates.
void TestStaffImageControl::swallowsEveryPress_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<int>("handlerCalls");
    QTest::newRow("left press, staff") << Qt::LeftButton << false << true << 1;
    QTest::newRow("right press, staff") << Qt::RightButton << false << true << 1;
    QTest::newRow("middle press, staff") << Qt::MiddleButton << false << true << 1;
    QTest::newRow("double click, staff") << Qt::LeftButton << true << true << 2;
    QTest::newRow("left press, overlay") << Qt::LeftButton << false << false << 0;
    QTest::newRow("double click, overlay") << Qt::LeftButton << true << false << 0;
}

void TestStaffImageControl::swallowsEveryPress() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);
    QFETCH(bool, withHandler);
    QFETCH(int, handlerCalls);
    Parent form;
    form.setFixedSize(200, 150);
    auto* control = new staff::ImageControl([] { return pattern(QSize(50, 40)); }, &form);
    control->setGeometry(25, 27, 50, 40);
    QList<QPoint> received;
    if (withHandler) {
        control->setPressHandler([&](QPoint p) { received << p; });
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QWindow* window = form.windowHandle();
    const QPoint onControl(30, 40);
    if (doubleClick) {
        QTest::mouseDClick(window, button, {}, onControl);
    } else {
        QTest::mouseClick(window, button, {}, onControl);
    }
    QCOMPARE(form.presses, 0);
    QCOMPARE(received, QList<QPoint>(handlerCalls, QPoint(5, 13)));

    // The same press beside the control does reach the window.
    QTest::mouseClick(window, button, {}, QPoint(150, 100));
    QCOMPARE(form.presses, 1);
}

// Guards against a picture decoded while its control is hidden, which delays the window's
// first paint, or decoded again at every paint.
void TestStaffImageControl::decodesOnceWhenFirstPainted() {
    QWidget form;
    form.setFixedSize(200, 150);
    int decodes = 0;
    auto* control = new staff::ImageControl(
        [&decodes] {
            ++decodes;
            return pattern(QSize(20, 20));
        },
        &form);
    control->setGeometry(10, 10, 20, 20);
    control->hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.grab();
    QCOMPARE(decodes, 0);

    control->show();
    const QImage first = form.grab().toImage();
    const QImage second = form.grab().toImage();
    QCOMPARE(decodes, 1);
    QCOMPARE(second, first);
    QCOMPARE(first.pixel(10 + 3, 10 + 5), pattern(QSize(20, 20)).pixel(3, 5));
}

QTEST_MAIN(TestStaffImageControl)
#include "test_staff_imagecontrol.moc"
