// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filterbar.h"
#include "periods.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>

class TestBilanFilterBar : public QObject {
    Q_OBJECT
  private slots:
    void preset_data();
    void preset();
    void byHand();
};

void TestBilanFilterBar::preset_data() {
    QTest::addColumn<bilan::PeriodPreset>("preset");
    for (const bilan::PeriodRow& row : bilan::periodRows) {
        QTest::newRow(row.key.data()) << row.preset;
    }
}

// Guards against a preset that filters other days than its own, or that refreshes the view
// once for each box it sets.
void TestBilanFilterBar::preset() {
    QFETCH(bilan::PeriodPreset, preset);
    bilan::FilterBar bar;
    QSignalSpy changed(&bar, &bilan::FilterBar::changed);
    auto* period = bar.findChild<QComboBox*>(QStringLiteral("period"));
    const std::string_view label = bilan::periodRow(preset).label;
    period->setCurrentIndex(period->findText(QString::fromUtf8(label.data(), label.size())));
    const bilan::DateRange days = bilan::periodRange(preset, QDate::currentDate());
    QCOMPARE(bar.filter().from, days.from);
    QCOMPARE(bar.filter().to, days.to);
    QCOMPARE(changed.count(), 1);
}

// Guards against a period changed by hand that still claims to be the preset.
void TestBilanFilterBar::byHand() {
    bilan::FilterBar bar;
    auto* period = bar.findChild<QComboBox*>(QStringLiteral("period"));
    period->setCurrentIndex(1);
    const QDate to = bar.filter().to;
    const QList<QDateEdit*> edits = bar.findChildren<QDateEdit*>();
    QCOMPARE(edits.size(), 2);
    edits.front()->setDate(bar.filter().from.addDays(1));
    QCOMPARE(period->currentIndex(), 0);
    QCOMPARE(bar.filter().to, to);
}

QTEST_MAIN(TestBilanFilterBar)
#include "test_bilan_filterbar.moc"
