// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filterbar.h"
#include "periods.h"
#include "termsdialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QComboBox* box(const bilan::FilterBar& bar, const char* name) {
    return bar.findChild<QComboBox*>(QString::fromUtf8(name));
}

void pick(QComboBox* combo, const QString& text) {
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    combo->setCurrentIndex(at);
}

QString labelOf(bilan::PeriodPreset preset) {
    const std::string_view label = bilan::periodRow(preset).label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString days(const bilan::TallyFilter& filter) {
    return filter.from.toString(Qt::ISODate) + u'/' + filter.to.toString(Qt::ISODate);
}

// The 2025-2026 terms of a school, and its semesters the year after.
const bilan::SchoolCalendar ownTerms{bilan::Division::Trimestres,
                                     {{2025,
                                       {{QDate(2025, 9, 1), QDate(2025, 11, 28)},
                                        {QDate(2025, 12, 1), QDate(2026, 3, 6)},
                                        {QDate(2026, 3, 9), QDate(2026, 7, 3)}}}}};

} // namespace

class TestBilanFilterBar : public QObject {
    Q_OBJECT
  private slots:
    void preset_data();
    void preset();
    void schoolYear_data();
    void schoolYear();
    void chosenPeriodClears_data();
    void chosenPeriodClears();
    void byHand();
    void divisionOffered();
    void termsDialog_data();
    void termsDialog();
};

void TestBilanFilterBar::preset_data() {
    QTest::addColumn<bilan::PeriodPreset>("preset");
    for (const bilan::PeriodRow& row : bilan::periodRows) {
        if (!row.division || *row.division == bilan::Division::Trimestres) {
            QTest::newRow(row.key.data()) << row.preset;
        }
    }
}

// Guards against a preset that filters other days than its own in the school year shown, or
// that refreshes the view once for each box it sets.
void TestBilanFilterBar::preset() {
    QFETCH(bilan::PeriodPreset, preset);
    bilan::FilterBar bar;
    QSignalSpy changed(&bar, &bilan::FilterBar::changed);
    pick(box(bar, "period"), labelOf(preset));
    const bilan::DateRange range =
        bilan::periodRange(preset, bar.schoolYear(), QDate::currentDate());
    QCOMPARE(bar.filter().from, range.from);
    QCOMPARE(bar.filter().to, range.to);
    QCOMPARE(changed.count(), 1);
}

void TestBilanFilterBar::schoolYear_data() {
    QTest::addColumn<QString>("year"); // picked after the period; empty: the one offered
    QTest::addColumn<QString>("period");
    QTest::addColumn<bilan::SchoolCalendar>("calendar");
    QTest::addColumn<QString>("expected");

    // Results from October 2024 to June 2026, whatever today is: the latest year with data.
    QTest::newRow("T2 of the latest year with data")
        << ""
        << "2e trimestre" << bilan::SchoolCalendar() << "2026-01-01/2026-03-31";
    QTest::newRow("T1 of the year before")
        << "2024-2025"
        << "1er trimestre" << bilan::SchoolCalendar() << "2024-09-01/2024-12-31";
    QTest::newRow("the whole year before")
        << "2024-2025"
        << "Année scolaire" << bilan::SchoolCalendar() << "2024-09-01/2025-08-31";
    // A year chosen with no preset shows that year.
    QTest::newRow("a year picked alone")
        << "2024-2025"
        << "Période choisie" << bilan::SchoolCalendar() << "2024-09-01/2025-08-31";
    QTest::newRow("the school's own T2") << ""
                                         << "2e trimestre" << ownTerms << "2025-12-01/2026-03-06";
    QTest::newRow("the school's T2 has no days set the year before")
        << "2024-2025"
        << "2e trimestre" << ownTerms << "2025-01-01/2025-03-31";
}

// Guards against the presets of a class of a past school year showing today's year, and so an
// empty view, and against the school's own terms left unused.
void TestBilanFilterBar::schoolYear() {
    QFETCH(QString, year);
    QFETCH(QString, period);
    QFETCH(bilan::SchoolCalendar, calendar);
    QFETCH(QString, expected);
    bilan::FilterBar bar;
    bar.setCalendar(calendar);
    bar.setSpan(QDate(2024, 10, 2), QDate(2026, 6, 30));
    QCOMPARE(box(bar, "schoolYear")->count(), 2);
    QCOMPARE(box(bar, "schoolYear")->currentText(), QStringLiteral("2025-2026"));
    pick(box(bar, "period"), period);
    if (!year.isEmpty()) {
        pick(box(bar, "schoolYear"), year);
    }
    QCOMPARE(days(bar.filter()), expected);
}

void TestBilanFilterBar::chosenPeriodClears_data() {
    QTest::addColumn<bool>("semesters");
    QTest::newRow("« Période choisie » picked") << false;
    QTest::newRow("the school changed to semesters") << true;
}

// Guards against « Période choisie » after a preset, or a term that the school's new division
// no longer has, that keeps the preset's days ticked, and so a view that stays narrowed, or
// empty, with nothing saying why.
void TestBilanFilterBar::chosenPeriodClears() {
    QFETCH(bool, semesters);
    bilan::FilterBar bar;
    bar.setSpan(QDate(2024, 10, 2), QDate(2026, 6, 30));
    pick(box(bar, "period"), QStringLiteral("1er trimestre"));
    QVERIFY(bar.filter().from.isValid());
    if (semesters) {
        bilan::SchoolCalendar calendar;
        calendar.division = bilan::Division::Semestres;
        bar.setCalendar(calendar);
        QCOMPARE(box(bar, "period")->currentText(), QString::fromUtf8("Période choisie"));
    } else {
        QSignalSpy changed(&bar, &bilan::FilterBar::changed);
        pick(box(bar, "period"), QString::fromUtf8("Période choisie"));
        QCOMPARE(changed.count(), 1);
    }
    QCOMPARE(bar.filter().from, QDate());
    QCOMPARE(bar.filter().to, QDate());
    QCOMPARE(bar.filter().period, std::nullopt);
    for (QDateEdit* edit : bar.findChildren<QDateEdit*>()) {
        QVERIFY(!edit->isEnabled());
    }
}

// Guards against a period changed by hand that still claims to be the preset.
void TestBilanFilterBar::byHand() {
    bilan::FilterBar bar;
    auto* period = box(bar, "period");
    period->setCurrentIndex(1);
    const QDate to = bar.filter().to;
    const QList<QDateEdit*> edits = bar.findChildren<QDateEdit*>();
    QCOMPARE(edits.size(), 2);
    edits.front()->setDate(bar.filter().from.addDays(1));
    QCOMPARE(period->currentIndex(), 0);
    QCOMPARE(bar.filter().to, to);
}

// Guards against a school of semesters offered terms, or terms left offered after the teacher
// chose semesters, and a class's saved semester reopened as another period.
void TestBilanFilterBar::divisionOffered() {
    bilan::FilterBar bar;
    bar.setSpan(QDate(2025, 9, 3), QDate(2026, 6, 30));
    bar.setCalendar({bilan::Division::Semestres, {}});
    QStringList offered;
    for (int i = 0; i < box(bar, "period")->count(); ++i) {
        offered << box(bar, "period")->itemText(i);
    }
    QCOMPARE(offered.join(u'|'), QString::fromUtf8("Période choisie|1er semestre|2e semestre|"
                                                   "Ce mois-ci|30 derniers jours|Année scolaire"));
    bilan::TallyFilter saved;
    saved.period = bilan::PeriodPreset::Semestre2;
    saved.from = QDate(2026, 2, 1);
    bar.choose(saved);
    QCOMPARE(box(bar, "period")->currentText(), QStringLiteral("2e semestre"));
    QCOMPARE(days(bar.filter()), QStringLiteral("2026-02-01/2026-07-31"));
}

void TestBilanFilterBar::termsDialog_data() {
    QTest::addColumn<bool>("semesters");
    QTest::addColumn<QDate>("firstTo");    // the first period's last day, typed
    QTest::addColumn<QDate>("secondFrom"); // the second period's first day, typed
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("kept"); // the days kept for 2025-2026; "-" for the calendar's

    QTest::newRow("own terms") << false << QDate(2025, 11, 28) << QDate(2025, 12, 1) << ""
                               << "2025-09-01/2025-11-28 2025-12-01/2026-03-31 "
                                  "2026-04-01/2026-07-31";
    QTest::newRow("overlapping terms refused")
        << false << QDate(2025, 12, 5) << QDate(2025, 12, 1)
        << "La 2e période commence avant la fin de la précédente."
        << "";
    QTest::newRow("the calendar's terms are not kept")
        << false << QDate(2025, 12, 31) << QDate(2026, 1, 1) << ""
        << "-";
    QTest::newRow("own semesters") << true << QDate(2026, 1, 23) << QDate(2026, 1, 26) << ""
                                   << "2025-09-01/2026-01-23 2026-01-26/2026-07-31";
}

// Guards against terms the teacher typed that are lost, kept when they overlap, or kept when
// they are the calendar's anyway (they would then not follow a change of division).
void TestBilanFilterBar::termsDialog() {
    QFETCH(bool, semesters);
    QFETCH(QDate, firstTo);
    QFETCH(QDate, secondFrom);
    QFETCH(QString, problem);
    QFETCH(QString, kept);
    bilan::TermsDialog dialog({}, 2025);
    if (semesters) {
        dialog.findChild<QRadioButton*>(QStringLiteral("semestres"))->setChecked(true);
    }
    dialog.findChild<QDateEdit*>(QStringLiteral("to0"))->setDate(firstTo);
    dialog.findChild<QDateEdit*>(QStringLiteral("from1"))->setDate(secondFrom);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("problem"));
    QCOMPARE(label->text(), problem);
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->isEnabled(), problem.isEmpty());
    if (!problem.isEmpty()) {
        return;
    }
    const bilan::SchoolCalendar chosen = dialog.calendar();
    QCOMPARE(chosen.division, semesters ? bilan::Division::Semestres : bilan::Division::Trimestres);
    QStringList terms;
    if (const auto year = chosen.terms.find(2025); year != chosen.terms.end()) {
        for (const bilan::DateRange& term : year->second) {
            terms << term.from.toString(Qt::ISODate) + u'/' + term.to.toString(Qt::ISODate);
        }
    }
    QCOMPARE(terms.isEmpty() ? QStringLiteral("-") : terms.join(u' '), kept);
}

QTEST_MAIN(TestBilanFilterBar)
#include "test_bilan_filterbar.moc"
