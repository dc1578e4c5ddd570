// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowlayout.h"

#include <QTest>
#include <QWidget>

#include <array>

namespace {
constexpr int gap = 10;
constexpr std::array<QSize, 4> sizes{QSize(100, 20), QSize(150, 30), QSize(80, 20), QSize(200, 26)};
} // namespace

class TestFlowLayout : public QObject {
    Q_OBJECT
  private slots:
    void wraps_data();
    void wraps();
};

void TestFlowLayout::wraps_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hidden");   // an item not shown, or -1
    QTest::addColumn<QString>("rows"); // the items on each row, rows apart by '|'
    QTest::addColumn<int>("height");

    QTest::newRow("all on one row") << 600 << -1 << "0 1 2 3" << 30;
    QTest::newRow("the last wraps") << 559 << -1 << "0 1 2 | 3" << 30 + gap + 26;
    QTest::newRow("three rows") << 250 << -1 << "0 | 1 2 | 3" << 20 + gap + 30 + gap + 26;
    QTest::newRow("narrower than an item")
        << 120 << -1 << "0 | 1 | 2 | 3" << 20 + 30 + 20 + 26 + 3 * gap;
    QTest::newRow("a hidden item takes no room") << 450 << 1 << "0 2 3" << 26;
}

// Guards against a bar of filters that overlaps itself, runs past the window's edge instead of
// wrapping, leaves a gap for a hidden box, or asks for a height that does not hold its rows.
void TestFlowLayout::wraps() {
    QFETCH(int, width);
    QFETCH(int, hidden);
    QFETCH(QString, rows);
    QFETCH(int, height);

    QWidget bar;
    auto* layout = new bilan::FlowLayout(&bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    std::array<QWidget*, sizes.size()> items{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        items[i] = new QWidget;
        items[i]->setFixedSize(sizes[i]);
        items[i]->setVisible(static_cast<int>(i) != hidden);
        layout->addWidget(items[i]);
    }
    QCOMPARE(layout->heightForWidth(width), height);
    layout->setGeometry(QRect(0, 0, width, height));

    QStringList placed;
    QRect previous;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int>(i) == hidden) {
            continue;
        }
        const QRect box = items[i]->geometry();
        QCOMPARE(box.size(), sizes[i]);
        QVERIFY2(box.bottom() < height, qPrintable(QString::number(i)));
        if (previous.isValid() && box.top() > previous.bottom()) {
            placed << QStringLiteral("|");
            QCOMPARE(box.left(), 0);
        } else if (previous.isValid()) {
            QCOMPARE(box.left(), previous.right() + 1 + gap);
        }
        QVERIFY2(box.right() < width || box.left() == 0, qPrintable(QString::number(i)));
        previous = box;
        placed << QString::number(i);
    }
    QCOMPARE(placed.join(u' '), rows);
}

QTEST_MAIN(TestFlowLayout)
#include "test_bilan_flowlayout.moc"
