// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QPainter>
#include <QRect>
#include <QTest>

#include <vector>

using staff::Picture;

Q_DECLARE_METATYPE(staff::Picture)

namespace {

constexpr QPoint image1Pos{25, 27};
constexpr QPoint overlayPos{66, 47};
constexpr QRect trebleClefInWindow{QPoint(70, 56), QPoint(85, 100)};
constexpr QRgb black = 0xff000000;
constexpr QRgb white = 0xffffffff;

bool isInk(const QImage& image, int x, int y) {
    return image.pixel(x, y) == black;
}

int inkCount(const QImage& image, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += isInk(image, x, y) ? 1 : 0;
        }
    }
    return count;
}

bool anyInk(const QImage& image, const QRect& box) {
    return inkCount(image, box) > 0;
}

bool allInk(const QImage& image, const QRect& box) {
    return inkCount(image, box) == box.width() * box.height();
}

std::vector<QRect> lines(std::initializer_list<int> rows, int first, int last) {
    std::vector<QRect> rects;
    for (const int row : rows) {
        rects.push_back(QRect(QPoint(first, row), QPoint(last, row)));
    }
    return rects;
}

std::vector<QRect> operator+(std::vector<QRect> a, const std::vector<QRect>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where ink may lie in each staff picture: the staff lines, the closing line, the signs.
std::vector<QRect> allowedInk(Picture p, int width) {
    const auto overlayLines = lines({19, 25, 31, 37, 43}, 0, width - 1);
    switch (p) {
    case Picture::Image1:
        return lines({39, 45, 51, 57, 63}, 39, 566) + std::vector{QRect(39, 39, 1, 25)} +
               std::vector{QRect(QPoint(45, 29), QPoint(60, 73))};
    case Picture::Image8:
        return lines({39, 45, 51, 57, 63, 75, 81, 87, 93, 99}, 39, 567) +
               std::vector{QRect(39, 39, 1, 61), QRect(QPoint(31, 40), QPoint(35, 98)),
                           QRect(QPoint(45, 30), QPoint(59, 73)),
                           QRect(QPoint(46, 76), QPoint(61, 94))};
    case Picture::Image2:
        return overlayLines + std::vector{QRect(QPoint(6, 20), QPoint(21, 38))};
    case Picture::Image7:
        return overlayLines + std::vector{QRect(QPoint(6, 26), QPoint(21, 44))};
    case Picture::Image3:
        return overlayLines + std::vector{QRect(QPoint(6, 13), QPoint(21, 37))};
    case Picture::Image4:
        return overlayLines + std::vector{QRect(QPoint(6, 19), QPoint(21, 43))};
    case Picture::Image5:
        return overlayLines + std::vector{QRect(QPoint(6, 25), QPoint(21, 49))};
    case Picture::Image6:
        return overlayLines + std::vector{QRect(QPoint(6, 31), QPoint(21, 55))};
    default:
        return {};
    }
}

// Image1's treble clef: its ink off the staff lines and the closing line.
std::vector<QPoint> trebleClefInk(const QImage& image1) {
    std::vector<QPoint> ink;
    for (int y = 0; y < image1.height(); ++y) {
        for (int x = 41; x < 70; ++x) {
            const bool onLine = y >= 39 && y <= 63 && (y - 39) % 6 == 0;
            if (!onLine && isInk(image1, x, y)) {
                ink.push_back(QPoint(x, y));
            }
        }
    }
    return ink;
}

QImage overWindow(Picture overlay, QSize controlSize) {
    QImage window(640, 480, QImage::Format_RGB32);
    window.fill(Qt::green);
    QPainter painter(&window);
    painter.drawImage(image1Pos, staff::picture(Picture::Image1));
    painter.setClipRect(QRect(overlayPos, controlSize));
    painter.drawImage(overlayPos, staff::picture(overlay));
    return window;
}

void addOverlayRows() {
    QTest::addColumn<Picture>("overlay");
    QTest::addColumn<QSize>("controlSize");
    QTest::newRow("Image2") << Picture::Image2 << QSize(32, 64);
    QTest::newRow("Image3") << Picture::Image3 << QSize(31, 63);
    QTest::newRow("Image4") << Picture::Image4 << QSize(24, 61);
    QTest::newRow("Image5") << Picture::Image5 << QSize(31, 63);
    QTest::newRow("Image6") << Picture::Image6 << QSize(31, 61);
    QTest::newRow("Image7") << Picture::Image7 << QSize(32, 63);
}

} // namespace

class TestStaffArtwork : public QObject {
    Q_OBJECT
  private slots:
    void pictureSizes_data();
    void pictureSizes();
    void staffPicturesAreBlackOnWhite_data();
    void staffPicturesAreBlackOnWhite();
    void staffLines_data();
    void staffLines();
    void closingLines_data();
    void closingLines();
    void overlayContinuesTheStaffAndHidesTheTrebleClef_data();
    void overlayContinuesTheStaffAndHidesTheTrebleClef();
    void cClefMarksItsLine_data();
    void cClefMarksItsLine();
    void fClefMarksItsLine_data();
    void fClefMarksItsLine();
    void trebleClefReachesItsExtents_data();
    void trebleClefReachesItsExtents();
    void startGlyph();
    void closeGlyphs();
};

// Guards against a picture of the wrong size, which would shift or cut off the staff.
void TestStaffArtwork::pictureSizes_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Image1") << Picture::Image1 << QSize(600, 100);
    QTest::newRow("Image2") << Picture::Image2 << QSize(32, 64);
    QTest::newRow("Image3") << Picture::Image3 << QSize(32, 64);
    QTest::newRow("Image4") << Picture::Image4 << QSize(24, 64);
    QTest::newRow("Image5") << Picture::Image5 << QSize(32, 64);
    QTest::newRow("Image6") << Picture::Image6 << QSize(32, 64);
    QTest::newRow("Image7") << Picture::Image7 << QSize(32, 64);
    QTest::newRow("Image8") << Picture::Image8 << QSize(600, 128);
    QTest::newRow("start glyph") << Picture::StartGlyph << QSize(32, 32);
    QTest::newRow("close glyph") << Picture::CloseGlyph << QSize(18, 18);
    QTest::newRow("close glyph disabled") << Picture::CloseGlyphDisabled << QSize(18, 18);
}

void TestStaffArtwork::pictureSizes() {
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    QCOMPARE(staff::picture(picture).size(), size);
}

// Guards against stray ink or grey pixels anywhere but on the lines and inside the signs' boxes.
void TestStaffArtwork::staffPicturesAreBlackOnWhite_data() {
    QTest::addColumn<Picture>("picture");
    for (int i = 0; i < 8; ++i) {
        const auto p = static_cast<Picture>(static_cast<int>(Picture::Image1) + i);
        QTest::addRow("Image%d", i + 1) << p;
    }
}

void TestStaffArtwork::staffPicturesAreBlackOnWhite() {
    QFETCH(Picture, picture);
    const QImage image = staff::picture(picture);
    const std::vector<QRect> allowed = allowedInk(picture, image.width());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(pixel == black || pixel == white,
                     qPrintable(QString("grey at %1,%2").arg(x).arg(y)));
            if (pixel == black) {
                const bool inside = std::any_of(allowed.begin(), allowed.end(),
                                                [&](const QRect& r) { return r.contains(x, y); });
                QVERIFY2(inside, qPrintable(QString("stray ink at %1,%2").arg(x).arg(y)));
            }
        }
    }
}

// Guards against staff lines on the wrong rows or columns, which would misplace every note.
void TestStaffArtwork::staffLines_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    const QList<int> overlayRows{19, 25, 31, 37, 43};
    QTest::newRow("Image1") << Picture::Image1 << QList<int>{39, 45, 51, 57, 63} << 39 << 566;
    QTest::newRow("Image8") << Picture::Image8 << QList<int>{39, 45, 51, 57, 63, 75, 81, 87, 93, 99}
                            << 39 << 567;
    QTest::newRow("Image2") << Picture::Image2 << overlayRows << 0 << 31;
    QTest::newRow("Image3") << Picture::Image3 << overlayRows << 0 << 31;
    QTest::newRow("Image4") << Picture::Image4 << overlayRows << 0 << 23;
    QTest::newRow("Image5") << Picture::Image5 << overlayRows << 0 << 31;
    QTest::newRow("Image6") << Picture::Image6 << overlayRows << 0 << 31;
    QTest::newRow("Image7") << Picture::Image7 << overlayRows << 0 << 31;
}

void TestStaffArtwork::staffLines() {
    QFETCH(Picture, picture);
    QFETCH(QList<int>, rows);
    QFETCH(int, first);
    QFETCH(int, last);
    const QImage image = staff::picture(picture);
    for (const int row : rows) {
        for (int x = first; x <= last; ++x) {
            QVERIFY2(isInk(image, x, row), qPrintable(QString("gap at %1,%2").arg(x).arg(row)));
        }
        if (last + 1 < image.width()) {
            QVERIFY2(!isInk(image, last + 1, row), "line runs too far right");
        }
        QVERIFY2(!isInk(image, last, row - 1) && !isInk(image, last, row + 1), "line not 1 thick");
    }
}

// Guards against a missing or misplaced closing line at the staff's left end.
void TestStaffArtwork::closingLines_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("lastRow");
    QTest::newRow("Image1") << Picture::Image1 << 63;
    QTest::newRow("Image8") << Picture::Image8 << 99;
}

void TestStaffArtwork::closingLines() {
    QFETCH(Picture, picture);
    QFETCH(int, lastRow);
    const QImage image = staff::picture(picture);
    for (int y = 39; y <= lastRow; ++y) {
        QVERIFY2(isInk(image, 39, y), qPrintable(QString("gap at row %1").arg(y)));
        QVERIFY(!isInk(image, 38, y));
    }
    QVERIFY(!isInk(image, 39, 38));
    QVERIFY(!isInk(image, 39, lastRow + 1));
}

// Guards against an overlay that breaks or shifts the staff lines, lets part of the treble clef
// show, or hides the closing line.
void TestStaffArtwork::overlayContinuesTheStaffAndHidesTheTrebleClef_data() {
    addOverlayRows();
}

void TestStaffArtwork::overlayContinuesTheStaffAndHidesTheTrebleClef() {
    QFETCH(Picture, overlay);
    QFETCH(QSize, controlSize);
    const QRect overlayBox(overlayPos, controlSize);
    QVERIFY(overlayBox.contains(trebleClefInWindow));

    const QImage image1 = staff::picture(Picture::Image1);
    const std::vector<QPoint> clef = trebleClefInk(image1);
    QVERIFY(clef.size() > 100);
    for (const QPoint& p : clef) {
        QVERIFY2(overlayBox.contains(p + image1Pos),
                 qPrintable(QString("treble clef leaks at %1,%2").arg(p.x()).arg(p.y())));
    }

    const QImage window = overWindow(overlay, controlSize);
    for (int y = 66; y <= 90; y += 6) {
        for (int x = 64; x <= 591; ++x) {
            QVERIFY2(window.pixel(x, y) == black,
                     qPrintable(QString("break at %1,%2").arg(x).arg(y)));
        }
    }
    // Beside the sign the overlay holds nothing but its lines, on Image1's rows.
    for (int x = overlayBox.left(); x <= overlayBox.right(); ++x) {
        if (x >= overlayPos.x() + 6 && x <= overlayPos.x() + 21) {
            continue;
        }
        for (int y = 60; y <= 96; ++y) {
            const bool lineRow = y >= 66 && y <= 90 && (y - 66) % 6 == 0;
            QCOMPARE(window.pixel(x, y) == black, lineRow);
        }
    }
    for (int y = 66; y <= 90; ++y) {
        QCOMPARE(window.pixel(64, y), black);
        if ((y - 66) % 6 != 0) {
            QCOMPARE(window.pixel(65, y), white);
        }
    }
}

// Guards against a C clef that marks the wrong line or loses its bars, lobes or knobs.
void TestStaffArtwork::cClefMarksItsLine_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("m");
    QTest::newRow("Image4 UT3") << Picture::Image4 << 31;
    QTest::newRow("Image5 UT2") << Picture::Image5 << 37;
    QTest::newRow("Image6 UT1") << Picture::Image6 << 43;
    QTest::newRow("Image3 UT4") << Picture::Image3 << 25;
}

void TestStaffArtwork::cClefMarksItsLine() {
    QFETCH(Picture, picture);
    QFETCH(int, m);
    const QImage image = staff::picture(picture);
    for (const int x : {6, 7, 8, 10}) {
        for (int y = m - 12; y <= m + 12; ++y) {
            QVERIFY2(isInk(image, x, y), qPrintable(QString("bar gap at %1,%2").arg(x).arg(y)));
        }
        QVERIFY(!isInk(image, x, m - 13));
        QVERIFY(!isInk(image, x, m + 13));
    }
    // The lobes meet in a point on the marked line, right of the bars.
    for (const int y : {m - 1, m + 1}) {
        QVERIFY(!isInk(image, 11, y) && isInk(image, 12, y));
    }
    // Each lobe bulges out to column 21, holds a filled knob and ends in a short stroke.
    for (const int side : {-1, 1}) {
        QVERIFY(
            anyInk(image, QRect(QPoint(21, m + side * 3), QPoint(21, m + side * 9)).normalized()));
        QVERIFY(!isInk(image, 17, m + side * 5));
        const int knobTop = side < 0 ? m - 10 : m + 9;
        QVERIFY(allInk(image, QRect(14, knobTop, 2, 2)));
        QVERIFY(isInk(image, 17, m + side * 12));
        QVERIFY(!anyInk(image, QRect(12, m + side * 13, 10, 1)));
    }
}

// Guards against an F clef that marks the wrong line or loses its head, curve or dots.
void TestStaffArtwork::fClefMarksItsLine_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("left"); // first column of the sign
    QTest::addColumn<int>("headTop");
    QTest::newRow("Image2 FA4") << Picture::Image2 << 25 << 6 << 23;
    QTest::newRow("Image7 FA3") << Picture::Image7 << 31 << 6 << 29;
    QTest::newRow("Image8 lower staff") << Picture::Image8 << 81 << 46 << 80;
}

void TestStaffArtwork::fClefMarksItsLine() {
    QFETCH(Picture, picture);
    QFETCH(int, m);
    QFETCH(int, left);
    QFETCH(int, headTop);
    const QImage image = staff::picture(picture);
    // The head is filled around the marked line, at the sign's left edge.
    QVERIFY(allInk(image, QRect(QPoint(left + 1, headTop + 1), QPoint(left + 3, m + 1))));
    QVERIFY(isInk(image, left, m - 1) || isInk(image, left, m + 1));
    // The curve rises to row m - 5, reaches columns 14 to 17 and ends low at the left.
    QVERIFY(anyInk(image, QRect(left, m - 5, 16, 1)));
    QVERIFY(!anyInk(image, QRect(left, m - 7, 16, 1)));
    QVERIFY(anyInk(image, QRect(QPoint(left + 8, m - 3), QPoint(left + 11, m + 3))));
    QVERIFY(anyInk(image, QRect(left, m + 13, 2, 1)));
    QVERIFY(!anyInk(image, QRect(left, m + 14, 16, 1)));
    // Two dots flank the marked line, one space apart.
    for (const int top : {m - 3, m + 2}) {
        QVERIFY(allInk(image, QRect(left + 14, top, 2, 2)));
        QVERIFY(!anyInk(image, QRect(left + 12, top - 1, 2, 4)));
    }
    QVERIFY(!isInk(image, left + 14, m - 1) && !isInk(image, left + 14, m + 1));
}

// Guards against a treble clef that loses its loop, its spiral on the G line or its knob.
void TestStaffArtwork::trebleClefReachesItsExtents_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QRect>("box");
    QTest::newRow("Image1") << Picture::Image1 << QRect(QPoint(45, 29), QPoint(60, 73));
    QTest::newRow("Image8") << Picture::Image8 << QRect(QPoint(45, 30), QPoint(59, 73));
}

void TestStaffArtwork::trebleClefReachesItsExtents() {
    QFETCH(Picture, picture);
    QFETCH(QRect, box);
    const QImage image = staff::picture(picture);
    // Loop top and tail bottom on the box's first and last rows.
    QVERIFY(anyInk(image, QRect(box.left(), box.top(), box.width(), 1)));
    QVERIFY(anyInk(image, QRect(box.left(), box.bottom(), box.width(), 1)));
    // The knob, filled, at columns 49 to 53, rows 67 to 72.
    QVERIFY(allInk(image, QRect(QPoint(50, 68), QPoint(52, 71))));
    // The spiral winds round the G line (row 57): crossing it left and right of a white centre,
    // and enclosing it above and below.
    const int y = 57;
    int crossings = 0;
    for (int x = box.left(); x < box.right(); ++x) {
        if (!isInk(image, x, y - 1) && isInk(image, x + 1, y - 1)) {
            ++crossings;
        }
    }
    QVERIFY2(crossings >= 3, qPrintable(QString("%1 strokes cross the G line").arg(crossings)));
    // The loop above the staff encloses white between its two strokes.
    int loopStrokes = 0;
    for (int x = box.left(); x < box.right(); ++x) {
        if (!isInk(image, x, 36) && isInk(image, x + 1, 36)) {
            ++loopStrokes;
        }
    }
    QCOMPARE(loopStrokes, 2);
}

// Guards against a start glyph that loses its framed tile or its red question mark.
void TestStaffArtwork::startGlyph() {
    const QImage glyph = staff::picture(Picture::StartGlyph);
    QVERIFY(!glyph.hasAlphaChannel() || glyph.pixelColor(0, 0).alpha() == 255);
    const auto near = [](QColor c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 40 && std::abs(c.green() - g) <= 40 &&
               std::abs(c.blue() - b) <= 40;
    };
    for (int i = 0; i < 31; ++i) {
        QVERIFY(near(glyph.pixelColor(i, 0), 121, 227, 255));
        QVERIFY(near(glyph.pixelColor(0, i), 121, 227, 255));
        QVERIFY(near(glyph.pixelColor(31, i + 1), 168, 212, 57));
        QVERIFY(near(glyph.pixelColor(i + 1, 31), 168, 212, 57));
    }
    QVERIFY(near(glyph.pixelColor(3, 3), 252, 255, 111));
    QVERIFY(near(glyph.pixelColor(28, 28), 252, 255, 111));
    // Red ink only inside the question mark's box, in both the hook and the dot.
    QRect inkBox;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor c = glyph.pixelColor(x, y);
            if (c.red() > 100 && c.green() < 160 && c.blue() < 100) {
                inkBox |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(QRect(QPoint(6, 5), QPoint(24, 27)).contains(inkBox));
    QCOMPARE(inkBox.top(), 5);
    QCOMPARE(inkBox.bottom(), 27);
    QVERIFY(near(glyph.pixelColor(15, 25), 213, 18, 6) ||
            near(glyph.pixelColor(15, 25), 128, 8, 2));
}

// Guards against a close glyph whose olive background shows instead of the button face, or
// whose cross leaves its box.
void TestStaffArtwork::closeGlyphs() {
    const QImage normal = staff::picture(Picture::CloseGlyph);
    const QImage disabled = staff::picture(Picture::CloseGlyphDisabled);
    QRect normalInk;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            for (const QImage* glyph : {&normal, &disabled}) {
                const QColor c = glyph->pixelColor(x, y);
                QVERIFY(c.alpha() == 0 || c.alpha() == 255);
                QVERIFY(c.alpha() == 0 || c.rgb() != qRgb(128, 128, 0));
            }
            if (normal.pixelColor(x, y).alpha() == 255) {
                normalInk |= QRect(x, y, 1, 1);
            }
            const QColor d = disabled.pixelColor(x, y);
            QVERIFY(d.alpha() == 0 || d.rgb() == qRgb(255, 255, 255) ||
                    d.rgb() == qRgb(128, 128, 128));
        }
    }
    QVERIFY(QRect(QPoint(3, 2), QPoint(15, 16)).contains(normalInk));
    QCOMPARE(normal.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(normal.pixelColor(9, 2).alpha(), 0);
    QCOMPARE(normal.pixel(9, 9), qRgb(128, 0, 0));
    QCOMPARE(normal.pixel(3, 2), qRgb(255, 0, 0));
    QCOMPARE(disabled.pixelColor(9, 9).alpha(), 0);
    QCOMPARE(disabled.pixel(3, 2), qRgb(128, 128, 128));
}

QTEST_GUILESS_MAIN(TestStaffArtwork)
#include "test_staff_artwork.moc"
