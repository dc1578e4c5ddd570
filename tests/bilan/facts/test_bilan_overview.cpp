// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtally.h"
#include "overview.h"
#include "reporttext.h"
#include "tallyfilter.h"

#include <QTest>

#include <numeric>

namespace {

QString percent(std::optional<double> value) {
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("-");
}

QString described(const bilan::PupilRow& row) {
    QStringList clefs;
    for (std::size_t cle = 0; cle < row.perClef.size(); ++cle) {
        if (row.perClef[cle]) {
            clefs << QStringLiteral("%1:%2").arg(cle).arg(percent(row.perClef[cle]));
        }
    }
    return QStringLiteral("ex %1, days %2, last %3%4, clef %5 level %6, first %7, last %8, "
                          "change %9, clefs %10")
        .arg(row.exercises)
        .arg(row.sessions)
        .arg(row.lastSession.toString(Qt::ISODate), row.stale ? QStringLiteral(" stale") : "")
        .arg(row.cle)
        .arg(bilan::levelText(row.niveau))
        .arg(percent(row.firstWeeks), percent(row.lastWeeks), percent(row.change),
             clefs.join(u' '));
}

const QDate today(2026, 12, 17);

// Four pupils over the first term; Léa's lines come from two files (sources 0 and 1).
const std::vector<bilan::Tally> classe{
    classTally(0, QDate(2026, 9, 3), 10, 0, 1, 3, 20, 4),  // Léa, SOL Très facile: 20/24
    classTally(0, QDate(2026, 9, 3), 14, 0, 2, 2, 10, 6),  // Léa, SOL Facile: 10/16
    classTally(0, QDate(2026, 10, 1), 9, 0, 3, 2, 14, 2),  // Léa, SOL Moyen: 14/16, too few notes
    classTally(1, QDate(2026, 12, 10), 9, 0, 5, 4, 28, 4), // Léa, SOL Difficile: 28/32
    classTally(1, QDate(2026, 12, 15), 9, 2, 1, 1, 4, 4),  // Léa, FA4: 4/8
    classTally(1, QDate(2026, 12, 15), 10, 0, 7, 1, 5, 3), // Léa, SOL Très difficile: 5/8, her last
    classTally(2, QDate(2026, 9, 10), 9, 1, 1, 2, 12, 4),  // Hugo, UT3 Très facile: 12/16
    classTally(2, QDate(2026, 10, 2), 9, 1, 2, 1, 0, 0),   // Hugo, Pas de notation
    classTally(2, QDate(2026, 10, 2), 15, 1, 1, 3, 20, 4), // Hugo, UT3 Très facile: 20/24, his last
    classTally(3, QDate(2026, 6, 1), 9, 0, 1, 5, 40, 0),   // Nina, before the term
    classTally(4, QDate(2026, 12, 3), 9, 7, 3, 2, 16,
               0), // Tom, SOL et FA Moyen: 16/16, 14 days ago
};
const std::vector<int> pupilOfSource{0, 0, 1, 2, 3};

} // namespace

class TestBilanOverview : public QObject {
    Q_OBJECT
  private slots:
    void rows_data();
    void rows();
    void span();
    void staleAtPeriodEnd_data();
    void staleAtPeriodEnd();
    void ownFirstWeeks_data();
    void ownFirstWeeks();
    void shade_data();
    void shade();
};

void TestBilanOverview::rows_data() {
    QTest::addColumn<int>("pupil");
    QTest::addColumn<QString>("expected");

    // Term: 2026-09-01 to today 2026-12-17; the class's last day of work 12-15. Each pupil's
    // first 4 weeks from their own first tally; the last ones 11-18 to 12-15.
    // Léa: 3+2+2+4+1+1 = 13 exercises on 09-03, 10-01, 12-10, 12-15. Her last tally is in
    // SOL: Difficile 28/32 = 87.5 % over 32 notes is the hardest reached (Moyen has 16 notes
    // only, Très difficile 62.5 %). First weeks 30/40 = 75 %; last weeks (28+4+5)/(32+8+8)
    // = 37/48 = 77.08 %: +2.08. SOL 77/96 = 80.2 %, FA4 4/8 = 50 %.
    QTest::newRow("two files, one pupil")
        << 0
        << "ex 13, days 4, last 2026-12-15, clef 0 level Difficile, first 75.0, last 77.1, "
           "change 2.1, clefs 0:80.2 2:50.0";
    // Hugo began on 09-10, so his first weeks run to 10-07 and hold all he did: 32/40. He
    // stopped on 10-02, 76 days ago. UT3 Très facile 32/40 is exactly 80 %: reached. Nothing
    // in the last 4 weeks, so no change.
    QTest::newRow("stopped in October")
        << 1
        << "ex 6, days 2, last 2026-10-02 stale, clef 1 level Très facile, first 80.0, last -, "
           "change -, clefs 1:80.0";
    QTest::newRow("nothing in the term")
        << 2
        << "ex 0, days 0, last  stale, clef -1 level pas encore de notes, first -, last -, "
           "change -, clefs ";
    // Tom's one session was 14 days ago: not yet marked. 16 notes all right are too few to
    // call Moyen reached: it is under way. His first weeks are his last ones: no change to tell.
    QTest::newRow("14 days, few notes")
        << 3
        << "ex 2, days 1, last 2026-12-03, clef 7 level en cours\u00a0: Moyen, first 100.0, "
           "last 100.0, change -, clefs 7:100.0";
}

// Guards against wrong sums, days counted per tally, a pupil's two files kept apart, a level
// "reached" by a few lucky notes, and first and last weeks taken from the wrong days.
void TestBilanOverview::rows() {
    QFETCH(int, pupil);
    QFETCH(QString, expected);
    const bilan::DateRange term = bilan::periodRange(bilan::PeriodPreset::Trimestre1, 2026, today);
    const bilan::TallyFilter filter{-1, -1, -1, term.from, term.to, {}, {}};
    std::vector<int> chosen;
    for (std::size_t i = 0; i < classe.size(); ++i) {
        if (filter.accepts(classe[i])) {
            chosen.push_back(static_cast<int>(i));
        }
    }
    const std::vector<bilan::PupilRow> rows =
        bilan::classOverview(classe, chosen, pupilOfSource, 4, term, today);
    QCOMPARE(rows.size(), std::size_t(4));
    QCOMPARE(described(rows[static_cast<std::size_t>(pupil)]), expected);
}

// Guards against last weeks compared over empty weeks: after today, or in the holidays that
// end a past term or school year.
void TestBilanOverview::span() {
    std::vector<int> all(classe.size());
    std::iota(all.begin(), all.end(), 0);
    QCOMPARE(bilan::comparedEnd(classe, all, {}, today), QDate(2026, 12, 15));
    const bilan::DateRange year =
        bilan::periodRange(bilan::PeriodPreset::AnneeScolaire, 2026, today);
    QCOMPARE(bilan::comparedEnd(classe, all, year, today), QDate(2026, 12, 15));
    QCOMPARE(bilan::comparedEnd(classe, {}, year, today), today);
    const bilan::DateRange past =
        bilan::periodRange(bilan::PeriodPreset::AnneeScolaire, 2025, today);
    QCOMPARE(bilan::comparedEnd(classe, {9}, past, today), QDate(2026, 6, 1));
    QCOMPARE(bilan::comparedEnd(classe, {}, past, today), QDate(2026, 8, 31));
}

void TestBilanOverview::staleAtPeriodEnd_data() {
    QTest::addColumn<QDate>("periodEnd"); // null: open
    QTest::addColumn<QDate>("classLast"); // another pupil's last session; null: none
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QDate>("judgedOn");

    // A past term, 2e trimestre 2025-26, seen in December 2026: judged at its end, the class
    // having worked to it.
    const QDate termEnd(2026, 3, 31);
    QTest::newRow("past term, 14 days before its end")
        << termEnd << termEnd << QDate(2026, 3, 17) << false << termEnd;
    QTest::newRow("past term, 15 days before its end")
        << termEnd << termEnd << QDate(2026, 3, 16) << true << termEnd;
    QTest::newRow("past term, on its last day")
        << termEnd << QDate() << termEnd << false << termEnd;
    // A past school year ends in the summer holidays: judged on the class's last day of work.
    const QDate yearEnd(2026, 8, 31);
    const QDate lastLesson(2026, 6, 26);
    QTest::newRow("past year, 14 days before the class stopped")
        << yearEnd << lastLesson << QDate(2026, 6, 12) << false << lastLesson;
    QTest::newRow("past year, 15 days before the class stopped")
        << yearEnd << lastLesson << QDate(2026, 6, 11) << true << lastLesson;
    // A term that runs past today: judged today.
    const QDate ahead(2027, 3, 31);
    QTest::newRow("running term, 14 days ago")
        << ahead << QDate(2026, 12, 16) << QDate(2026, 12, 3) << false << today;
    QTest::newRow("running term, 15 days ago")
        << ahead << QDate(2026, 12, 16) << QDate(2026, 12, 2) << true << today;
    QTest::newRow("ending today, 15 days ago")
        << today << QDate() << QDate(2026, 12, 2) << true << today;
    QTest::newRow("open, 14 days ago")
        << QDate() << QDate() << QDate(2026, 12, 3) << false << today;
    QTest::newRow("open, 15 days ago") << QDate() << QDate() << QDate(2026, 12, 2) << true << today;
}

// Guards against every pupil of a past term or school year marked as having stopped, because
// the 14 days were counted to today, or to the holidays that end the year, instead of to the
// class's last day of work in it.
void TestBilanOverview::staleAtPeriodEnd() {
    QFETCH(QDate, periodEnd);
    QFETCH(QDate, classLast);
    QFETCH(QDate, last);
    QFETCH(bool, stale);
    QFETCH(QDate, judgedOn);
    std::vector<bilan::Tally> tallies{classTally(0, last, 10, 0, 1, 1, 8, 0)};
    std::vector<int> chosen{0};
    if (classLast.isValid()) {
        tallies.push_back(classTally(1, classLast, 10, 0, 1, 1, 8, 0));
        chosen.push_back(1);
    }
    const std::vector<bilan::PupilRow> rows =
        bilan::classOverview(tallies, chosen, {0, 1}, 2,
                             {periodEnd.isValid() ? QDate(2025, 9, 1) : QDate(), periodEnd}, today);
    QCOMPARE(rows.front().stale, stale);
    QCOMPARE(rows.front().judgedOn, judgedOn);
    // The class's last week of work is its « Cette semaine ».
    if (classLast.isValid()) {
        QCOMPARE(rows.back().week.thisWeek, 1);
    }
}

void TestBilanOverview::ownFirstWeeks_data() {
    QTest::addColumn<int>("cle"); // the clef filter; -1 for all
    QTest::addColumn<QString>("ana");
    QTest::addColumn<QString>("ben");

    // The 2025-26 year seen in December 2026: Ana from September, in SOL then FA from
    // November; Ben arrived on January 12, in FA then SOL. The class worked up to 06-26, so the
    // last weeks run from 05-30.
    QTest::newRow("every clef") << -1 << "first 50.0, last 100.0, change 50.0"
                                << "first 75.0, last 87.5, change 12.5";
    // With FA alone, each starts from their first FA tally.
    QTest::newRow("Clé de FA") << 2 << "first 75.0, last 100.0, change 25.0"
                               << "first 62.5, last -, change -";
}

// Guards against « Début » and « Écart » left blank for a pupil who arrived after the
// period's first weeks, or came to the filtered clef late: each is compared from their own
// start.
void TestBilanOverview::ownFirstWeeks() {
    QFETCH(int, cle);
    QFETCH(QString, ana);
    QFETCH(QString, ben);
    const std::vector<bilan::Tally> tallies{
        classTally(0, QDate(2025, 9, 8), 10, 0, 1, 1, 4, 4),   // Ana SOL 4/8
        classTally(0, QDate(2025, 11, 3), 10, 2, 1, 1, 6, 2),  // Ana FA 6/8
        classTally(0, QDate(2025, 11, 20), 10, 2, 1, 1, 6, 2), // Ana FA 6/8
        classTally(0, QDate(2026, 6, 26), 10, 2, 1, 1, 8, 0),  // Ana FA 8/8
        classTally(1, QDate(2026, 1, 12), 10, 2, 1, 1, 5, 3),  // Ben FA 5/8
        classTally(1, QDate(2026, 2, 2), 10, 0, 1, 1, 7, 1),   // Ben SOL 7/8
        classTally(1, QDate(2026, 6, 15), 10, 0, 1, 1, 7, 1),  // Ben SOL 7/8
    };
    const bilan::DateRange year =
        bilan::periodRange(bilan::PeriodPreset::AnneeScolaire, 2025, today);
    std::vector<int> chosen;
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (bilan::TallyFilter{-1, cle, -1, year.from, year.to, {}, {}}.accepts(tallies[i])) {
            chosen.push_back(static_cast<int>(i));
        }
    }
    const std::vector<bilan::PupilRow> rows =
        bilan::classOverview(tallies, chosen, {0, 1}, 2, year, today);
    const auto weeks = [](const bilan::PupilRow& row) {
        return QStringLiteral("first %1, last %2, change %3")
            .arg(percent(row.firstWeeks), percent(row.lastWeeks), percent(row.change));
    };
    QCOMPARE(weeks(rows[0]), ana);
    QCOMPARE(weeks(rows[1]), ben);
}

void TestBilanOverview::shade_data() {
    QTest::addColumn<std::optional<double>>("percent");
    QTest::addColumn<bilan::Shade>("expected");
    QTest::newRow("none") << std::optional<double>() << bilan::Shade::None;
    QTest::newRow("59.9") << std::optional(59.9) << bilan::Shade::Low;
    QTest::newRow("60") << std::optional(60.0) << bilan::Shade::Middle;
    QTest::newRow("79.9") << std::optional(79.9) << bilan::Shade::Middle;
    QTest::newRow("80") << std::optional(80.0) << bilan::Shade::High;
}

// Guards against a cell coloured red at 60 % or not green at 80 %.
void TestBilanOverview::shade() {
    QFETCH(std::optional<double>, percent);
    QFETCH(bilan::Shade, expected);
    QCOMPARE(bilan::shadeOf(percent), expected);
}

QTEST_GUILESS_MAIN(TestBilanOverview)
#include "test_bilan_overview.moc"
