// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aimsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

Q_DECLARE_METATYPE(bilan::ClassAims)

class TestBilanAimsDialog : public QObject {
    Q_OBJECT
  private slots:
    void keeps_data();
    void keeps();
    void thresholds_data();
    void thresholds();
};

void TestBilanAimsDialog::keeps_data() {
    QTest::addColumn<bilan::ClassAims>("aims");
    QTest::newRow("defaults, no aim") << bilan::ClassAims{};
    QTest::newRow("thresholds and sessions") << bilan::ClassAims{{40, 60, 90}, {3}};
    QTest::newRow("every condition") << bilan::ClassAims{{1, 2, 100}, {7, 7, 7, 100}};
    QTest::newRow("level and %") << bilan::ClassAims{{}, {2, -1, 3, 65}};
}

// Guards against a dialog that opens on other values than the class's, so that OK would change
// thresholds or an aim the teacher did not touch.
void TestBilanAimsDialog::keeps() {
    QFETCH(bilan::ClassAims, aims);
    const bilan::AimsDialog dialog(aims);
    QVERIFY(dialog.aims() == aims);
}

void TestBilanAimsDialog::thresholds_data() {
    QTest::addColumn<int>("fragile");
    QTest::addColumn<int>("satisfaisante");
    QTest::addColumn<int>("tresBonne");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("rising") << 45 << 65 << 80 << true;
    QTest::newRow("two equal") << 60 << 60 << 80 << false;
    QTest::newRow("falling") << 80 << 65 << 70 << false;
}

// Guards against thresholds out of order accepted, which would leave a level out, and against
// unticking the aim keeping it.
void TestBilanAimsDialog::thresholds() {
    QFETCH(int, fragile);
    QFETCH(int, satisfaisante);
    QFETCH(int, tresBonne);
    QFETCH(bool, accepted);
    bilan::AimsDialog dialog(bilan::ClassAims{{}, {2}});
    const QList<QSpinBox*> boxes = dialog.findChildren<QSpinBox*>();
    QVERIFY(boxes.size() >= 3);
    // The thresholds are the first three boxes, from the lowest.
    boxes[0]->setValue(fragile);
    boxes[1]->setValue(satisfaisante);
    boxes[2]->setValue(tresBonne);
    const QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->isEnabled(), accepted);
    QCOMPARE(dialog.aims().seuils, (bilan::Seuils{fragile, satisfaisante, tresBonne}));
    dialog.findChild<QCheckBox*>()->setChecked(false);
    QVERIFY(!dialog.aims().objectif.set());
}

QTEST_MAIN(TestBilanAimsDialog)
#include "test_bilan_aimsdialog.moc"
