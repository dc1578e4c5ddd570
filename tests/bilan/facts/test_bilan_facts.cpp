// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvexport.h"
#include "readablefile.h"
#include "snapshot.h"
#include "summary.h"
#include "tallyfilter.h"
#include "tallymodel.h"
#include "tallyorder.h"
#include "tallytext.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QItemSelectionModel>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

using bilan::Snapshot;
using bilan::Tally;
using bilan::TallyRef;

// A tally of `source` at line `ligne`; `when` as "yyyy-MM-dd HH:mm".
Tally tally(int source, int ligne, const char* when, int cle, int niveau, int justes, int fausses,
            double note = bilan::sansNote) {
    const QDateTime moment =
        QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm"));
    Tally t;
    t.source = static_cast<std::uint16_t>(source);
    t.ligne = ligne;
    t.jour = static_cast<int>(moment.date().toJulianDay());
    t.secondes = moment.time().msecsSinceStartOfDay() / 1000;
    t.cle = static_cast<std::uint8_t>(cle);
    t.niveau = static_cast<std::uint8_t>(niveau);
    t.questions = 1;
    t.justes = justes;
    t.fausses = fausses;
    t.note = note;
    return t;
}

std::shared_ptr<const bilan::SourceReading> reading(const std::vector<Tally>& tallies,
                                                    std::uint64_t lineage = 1) {
    auto r = std::make_shared<bilan::SourceReading>();
    r->state = bilan::FileState::Read;
    r->tallies = bilan::TallyList().appended(tallies);
    r->wholeTallies = tallies.size();
    r->unread = std::make_shared<const std::vector<bilan::UnreadLine>>();
    r->lineage = lineage;
    return r;
}

// Two files written by two pupils on the same days, poste2's lines between poste1's; poste2's
// pupil comes first by name.
Snapshot twoFiles() {
    Snapshot s;
    s.sources = {reading({tally(0, 2, "2024-10-01 09:00", 0, 2, 20, 4, 16.5),
                          tally(0, 3, "2024-10-01 10:00", 2, 1, 0, 0),
                          tally(0, 4, "2024-10-03 09:00", 0, 5, 10, 10, 10)}),
                 reading({tally(1, 2, "2024-10-01 09:30", 0, 2, 8, 0, 20),
                          tally(1, 3, "2024-10-01 10:00", 7, 7, 3, 1, 15),
                          tally(1, 4, "2024-10-02 11:00", 2, 1, 5, 5, 10)})};
    s.labels = {QStringLiteral("poste1.txt"), QStringLiteral("poste2.txt")};
    s.pupils = {QStringLiteral("Anna"), QStringLiteral("Zoé")};
    s.pupilOfSource = {1, 0};
    return s;
}

// `before` with `more` lines added to its first file, or that file read again from its start
// when `lineage` changes.
Snapshot appended(const Snapshot& before, const std::vector<Tally>& more,
                  std::uint64_t lineage = 1) {
    Snapshot after = before;
    std::vector<Tally> poste1;
    for (std::size_t i = 0; i < before.sources[0]->tallies.size(); ++i) {
        poste1.push_back(before.sources[0]->tallies[i]);
    }
    poste1.insert(poste1.end(), more.begin(), more.end());
    after.sources[0] = reading(poste1, lineage);
    return after;
}

// Every cell of the table, row after row.
QString tableText(const QAbstractItemModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
        }
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}

// "source:line" for each ref, in order.
QString described(const Snapshot& s, const std::vector<TallyRef>& refs) {
    QStringList parts;
    for (const TallyRef ref : refs) {
        parts << QStringLiteral("%1:%2").arg(ref.source).arg(s[ref].ligne);
    }
    return parts.join(u' ');
}

} // namespace

class TestBilanFacts : public QObject {
    Q_OBJECT
  private slots:
    void filter_data();
    void filter();
    void order_data();
    void order();
    void orderOfManyValues_data();
    void orderOfManyValues();
    void linesAdded();
    void insertionRuns_data();
    void insertionRuns();
    void tableAppends_data();
    void tableAppends();
    void sortKeepsSelection_data();
    void sortKeepsSelection();
    void totals();
    void labels_data();
    void labels();
    void tallyList();
    void isoMoment_data();
    void isoMoment();
    void csvCellsOfManyValues();
    void fileStates_data();
    void fileStates();
};

void TestBilanFacts::filter_data() {
    QTest::addColumn<bilan::TallyFilter>("filter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("everything") << bilan::TallyFilter{} << "0:2 0:3 0:4 1:2 1:3 1:4";
    QTest::newRow("one pupil, not the source of that index")
        << bilan::TallyFilter{1, -1, -1, {}, {}, {}, {}} << "0:2 0:3 0:4";
    QTest::newRow("one clef") << bilan::TallyFilter{-1, 2, -1, {}, {}, {}, {}} << "0:3 1:4";
    QTest::newRow("one level") << bilan::TallyFilter{-1, -1, 2, {}, {}, {}, {}} << "0:2 1:2";
    QTest::newRow("from a day, whole days")
        << bilan::TallyFilter{-1, -1, -1, QDate(2024, 10, 2), {}, {}, {}} << "0:4 1:4";
    QTest::newRow("up to a day, its evening included")
        << bilan::TallyFilter{-1, -1, -1, {}, QDate(2024, 10, 1), {}, {}} << "0:2 0:3 1:2 1:3";
    QTest::newRow("all criteria at once")
        << bilan::TallyFilter{0, 0, -1, QDate(2024, 10, 1), QDate(2024, 10, 1), {}, {}} << "1:2";
    QTest::newRow("pupils chosen, as their files")
        << bilan::TallyFilter{-1, 0, -1, {}, {}, {false, true}, {}} << "1:2";
    QTest::newRow("nothing left") << bilan::TallyFilter{1, 7, -1, {}, {}, {}, {}} << "";
}

// Guards against a filter that lets through, or drops, a tally at the edge of its criteria.
void TestBilanFacts::filter() {
    QFETCH(bilan::TallyFilter, filter);
    QFETCH(QString, expected);
    const Snapshot s = twoFiles();
    QCOMPARE(described(s, filter.select(s, s.all())), expected);
}

void TestBilanFacts::order_data() {
    QTest::addColumn<bilan::SortKey>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date: the two files interleaved, one moment in source order")
        << bilan::SortKey::Date << "0:2 1:2 0:3 1:3 1:4 0:4";
    QTest::newRow("clef, ties by date") << bilan::SortKey::Cle << "0:2 1:2 0:4 0:3 1:4 1:3";
    QTest::newRow("level value, not its place")
        << bilan::SortKey::Niveau << "0:3 1:4 0:2 1:2 0:4 1:3";
    QTest::newRow("percent right, none below all")
        << bilan::SortKey::PourcentJustes << "0:3 1:4 0:4 1:3 0:2 1:2";
    QTest::newRow("average, ungraded below all")
        << bilan::SortKey::Moyenne << "0:3 1:4 0:4 1:3 0:2 1:2";
    QTest::newRow("pupil by name, not by source")
        << bilan::SortKey::Eleve << "1:2 1:3 1:4 0:2 0:3 0:4";
}

// Guards against a column sorted wrong, or whose ties lose the order by date.
void TestBilanFacts::order() {
    QFETCH(bilan::SortKey, key);
    QFETCH(QString, expected);
    const Snapshot s = twoFiles();
    std::vector<TallyRef> refs = s.all();
    std::reverse(refs.begin(), refs.end());
    bilan::sortRefs(s, key, refs);
    QCOMPARE(described(s, refs), expected);
}

void TestBilanFacts::orderOfManyValues_data() {
    QTest::addColumn<int>("values"); // distinct averages among 70,000 tallies
    QTest::newRow("few values, counted into place") << 300;
    QTest::newRow("more values than are counted") << 70000;
}

// Guards against a long column sorted wrong, or with its ties out of date order, whichever way
// its size and its number of values have it sorted.
void TestBilanFacts::orderOfManyValues() {
    QFETCH(int, values);
    const Tally first = tally(0, 2, "2024-10-01 00:00", 0, 1, 1, 1);
    std::vector<Tally> tallies;
    for (int i = 0; i < 70000; ++i) {
        Tally t = first;
        t.ligne += i;
        t.note = (i * 7919 % values) / 4000.0;
        t.jour += i * 31 % 97;
        t.secondes = i % 86400;
        tallies.push_back(t);
    }
    Snapshot s;
    s.sources = {reading(tallies)};
    std::vector<TallyRef> refs = s.all();
    bilan::sortRefs(s, bilan::SortKey::Moyenne, refs);
    std::vector<TallyRef> expected = s.all();
    std::sort(expected.begin(), expected.end(), [&s](TallyRef a, TallyRef b) {
        return bilan::before(s, bilan::SortKey::Moyenne, a, b);
    });
    QVERIFY(refs == expected);
}

// Guards against lines added to an open view that are merged out of order, or that are taken
// for an append when the file was read again from its start.
void TestBilanFacts::linesAdded() {
    const Snapshot before = twoFiles();
    // Merged into the orders of `then`, the lines added to it give the orders of `now`.
    const auto mergedAsSorted = [](const Snapshot& then, const Snapshot& now) {
        const auto added = bilan::addedSince(then, now);
        QVERIFY(added.has_value());
        for (const auto key : {bilan::SortKey::Date, bilan::SortKey::Justes}) {
            std::vector<TallyRef> merged = then.all();
            bilan::sortRefs(then, key, merged);
            bilan::mergeInto(now, key, merged, *added);
            std::vector<TallyRef> sorted = now.all();
            bilan::sortRefs(now, key, sorted);
            QCOMPARE(described(now, merged), described(now, sorted));
        }
    };
    const Snapshot after = appended(before, {tally(0, 5, "2024-10-01 08:00", 1, 3, 1, 1, 10)});
    QCOMPARE(described(after, *bilan::addedSince(before, after)), QStringLiteral("0:5"));
    mergedAsSorted(before, after);

    // Lines going to more places than are worth inserting one by one are merged.
    const auto spread = [](int first, int count, int step) {
        std::vector<Tally> lines;
        for (int i = 0; i < count; ++i) {
            Tally t = tally(0, first + i, "2024-10-02 00:00", i % 8, 1, i * step % 50, 1, 10);
            t.secondes = i * step % count * 60;
            lines.push_back(t);
        }
        return lines;
    };
    const Snapshot busyDay = appended(before, spread(5, 100, 7));
    const Snapshot later = appended(busyDay, spread(105, 200, 37));
    std::vector<TallyRef> byDate = busyDay.all();
    bilan::sortRefs(busyDay, bilan::SortKey::Date, byDate);
    std::vector<TallyRef> addedLater = *bilan::addedSince(busyDay, later);
    bilan::sortRefs(later, bilan::SortKey::Date, addedLater);
    QVERIFY(!bilan::insertionRuns(later, bilan::SortKey::Date, byDate, addedLater,
                                  bilan::maxInsertionRuns));
    mergedAsSorted(busyDay, later);

    Snapshot readAgain = after;
    readAgain.sources[1] = reading({tally(1, 2, "2024-10-01 09:30", 0, 2, 8, 0, 20)}, 2);
    QVERIFY(!bilan::addedSince(after, readAgain).has_value());
}

void TestBilanFacts::insertionRuns_data() {
    QTest::addColumn<bilan::SortKey>("key");
    QTest::addColumn<std::vector<Tally>>("more"); // appended to poste1.txt
    QTest::addColumn<int>("maxRuns");
    QTest::addColumn<QString>("expected"); // "at:from:count" for each run, or "none"

    QTest::newRow("one line after all others")
        << bilan::SortKey::Date << std::vector<Tally>{tally(0, 5, "2024-10-04 09:00", 0, 2, 1, 0)}
        << 64 << "6:0:1";
    QTest::newRow("two lines after all others")
        << bilan::SortKey::Date
        << std::vector<Tally>{tally(0, 5, "2024-10-04 09:00", 0, 2, 1, 0),
                              tally(0, 6, "2024-10-05 09:00", 0, 2, 1, 0)}
        << 64 << "6:0:2";
    QTest::newRow("one before all, one after all")
        << bilan::SortKey::Date
        << std::vector<Tally>{tally(0, 5, "2024-10-04 09:00", 0, 2, 1, 0),
                              tally(0, 6, "2024-09-30 08:00", 0, 2, 1, 0)}
        << 64 << "0:0:1 7:1:1";
    QTest::newRow("two lines side by side in the middle")
        << bilan::SortKey::Justes
        << std::vector<Tally>{tally(0, 5, "2024-10-04 09:00", 0, 2, 9, 0),
                              tally(0, 6, "2024-10-05 09:00", 0, 2, 9, 0)}
        << 64 << "4:0:2";
    QTest::newRow("a tie goes after the earlier lines")
        << bilan::SortKey::Justes << std::vector<Tally>{tally(0, 5, "2024-10-01 09:45", 0, 2, 8, 0)}
        << 64 << "4:0:1";
    QTest::newRow("more places than allowed")
        << bilan::SortKey::Date
        << std::vector<Tally>{tally(0, 5, "2024-10-04 09:00", 0, 2, 1, 0),
                              tally(0, 6, "2024-09-30 08:00", 0, 2, 1, 0)}
        << 1 << "none";
}

// Guards against lines added to an open table that are shown in the wrong rows: the runs put
// into the order shown before must give the order of all the lines.
void TestBilanFacts::insertionRuns() {
    QFETCH(bilan::SortKey, key);
    QFETCH(std::vector<Tally>, more);
    QFETCH(int, maxRuns);
    QFETCH(QString, expected);

    const Snapshot before = twoFiles();
    const Snapshot after = appended(before, more);
    std::vector<TallyRef> added = *bilan::addedSince(before, after);
    bilan::sortRefs(after, key, added);
    std::vector<TallyRef> order = before.all();
    bilan::sortRefs(before, key, order);

    const auto runs =
        bilan::insertionRuns(after, key, order, added, static_cast<std::size_t>(maxRuns));
    if (!runs) {
        QCOMPARE(QStringLiteral("none"), expected);
        return;
    }
    const std::vector<TallyRef> earlier = order;
    QStringList places;
    for (const bilan::InsertionRun& run : *runs) {
        places << QStringLiteral("%1:%2:%3").arg(run.at).arg(run.from).arg(run.count);
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(run.at),
                     added.begin() + static_cast<std::ptrdiff_t>(run.from),
                     added.begin() + static_cast<std::ptrdiff_t>(run.from + run.count));
    }
    QCOMPARE(places.join(u' '), expected);
    std::vector<TallyRef> sorted = after.all();
    bilan::sortRefs(after, key, sorted);
    QCOMPARE(described(after, order), described(after, sorted));
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        QCOMPARE(order[bilan::placeAfterRuns(*runs, i)], earlier[i]);
    }
}

void TestBilanFacts::tableAppends_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<bilan::TallyFilter>("filter");
    QTest::addColumn<std::vector<Tally>>("more");
    QTest::addColumn<int>("lineage");  // 2: the file read again from its start
    QTest::addColumn<int>("inserted"); // rows told inserted
    QTest::addColumn<bool>("layout");  // told as a new layout
    QTest::addColumn<bool>("reset");

    using Model = bilan::TallyModel;
    const std::vector<Tally> last{tally(0, 5, "2024-10-04 09:00", 0, 2, 9, 0)};
    const std::vector<Tally> lastTwo{tally(0, 5, "2024-10-04 09:00", 0, 2, 9, 0),
                                     tally(0, 6, "2024-10-04 09:10", 0, 2, 30, 0)};
    const std::vector<Tally> first{tally(0, 5, "2024-09-01 09:00", 0, 2, 9, 0)};
    QTest::newRow("by date, at the end")
        << int{Model::Date} << Qt::AscendingOrder << bilan::TallyFilter{} << last << 1 << 1 << false
        << false;
    QTest::newRow("by date descending, on top")
        << int{Model::Date} << Qt::DescendingOrder << bilan::TallyFilter{} << lastTwo << 1 << 0
        << true << false;
    QTest::newRow("by date descending, at the bottom")
        << int{Model::Date} << Qt::DescendingOrder << bilan::TallyFilter{} << first << 1 << 1
        << false << false;
    QTest::newRow("by right answers, in two places")
        << int{Model::Justes} << Qt::AscendingOrder << bilan::TallyFilter{} << lastTwo << 1 << 0
        << true << false;
    QTest::newRow("by right answers descending, in two places")
        << int{Model::Justes} << Qt::DescendingOrder << bilan::TallyFilter{} << lastTwo << 1 << 0
        << true << false;
    QTest::newRow("filtered out") << int{Model::Date} << Qt::AscendingOrder
                                  << bilan::TallyFilter{-1, 7, -1, {}, {}, {}, {}} << last << 1 << 0
                                  << false << false;
    QTest::newRow("read again from its start")
        << int{Model::Date} << Qt::AscendingOrder << bilan::TallyFilter{} << last << 2 << 0 << false
        << true;
}

// Guards against a table that starts afresh for every line the drill adds, which costs a
// whole school's rows and loses the teacher's place; that shows the added rows in the wrong
// places or tells the view of other rows than it adds; that tells rows inserted among the
// others, which costs the view as much as the table; or whose selection and current row move
// to other lines.
void TestBilanFacts::tableAppends() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(bilan::TallyFilter, filter);
    QFETCH(std::vector<Tally>, more);
    QFETCH(int, lineage);
    QFETCH(int, inserted);
    QFETCH(bool, layout);
    QFETCH(bool, reset);

    const auto before = std::make_shared<const Snapshot>(twoFiles());
    const auto after = std::make_shared<const Snapshot>(
        appended(*before, more, static_cast<std::uint64_t>(lineage)));
    bilan::TallyModel model;
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.sort(column, order);
    model.show(before, filter);
    std::vector<QPersistentModelIndex> held;
    QStringList heldText;
    for (int row = 0; row < model.rowCount(); ++row) {
        held.emplace_back(model.index(row, row % model.columnCount()));
        heldText << held.back().data().toString();
    }
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.show(after, filter);

    int rows = 0;
    for (const QList<QVariant>& signal : std::as_const(inserts)) {
        rows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
    }
    QCOMPARE(rows, inserted);
    QCOMPARE(!layouts.isEmpty(), layout);
    QCOMPARE(!resets.isEmpty(), reset);
    if (!reset) {
        QStringList stillHeld;
        for (const QPersistentModelIndex& index : held) {
            stillHeld << index.data().toString();
        }
        QCOMPARE(stillHeld, heldText);
    }
    bilan::TallyModel fresh;
    fresh.sort(column, order);
    fresh.show(after, filter);
    QCOMPARE(tableText(model), tableText(fresh));
}

void TestBilanFacts::sortKeepsSelection_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");

    using Model = bilan::TallyModel;
    QTest::newRow("by date, the other way") << int{Model::Date} << Qt::DescendingOrder;
    QTest::newRow("by pupil") << int{Model::Eleve} << Qt::AscendingOrder;
    QTest::newRow("by right answers, descending") << int{Model::Justes} << Qt::DescendingOrder;
    QTest::newRow("by average") << int{Model::Moyenne} << Qt::AscendingOrder;
}

// Guards against a sort that starts the table afresh, losing the lines the teacher chose and
// the current one, or that leaves them on the rows where other lines now are.
void TestBilanFacts::sortKeepsSelection() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);

    bilan::TallyModel model;
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.show(std::make_shared<const Snapshot>(twoFiles()), {});
    QVERIFY(model.rowCount() >= 4);
    // Lines told apart by their text, so that a selection moved to another line shows.
    const QStringList all = tableText(model).split(u'\n');
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), model.rowCount());
    QItemSelectionModel selection(&model);
    const auto lines = [&](const QModelIndexList& rows) {
        QStringList shown;
        for (const QModelIndex& row : rows) {
            shown << tableText(model).split(u'\n').at(row.row());
        }
        shown.sort();
        return shown;
    };
    const auto select = [&](int row) {
        selection.select(model.index(row, 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select(0);
    select(2);
    select(3);
    selection.setCurrentIndex(model.index(1, 4), QItemSelectionModel::NoUpdate);
    const QStringList chosen = lines(selection.selectedRows());
    const QString current = tableText(model).split(u'\n').at(1);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.sort(column, order);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(lines(selection.selectedRows()), chosen);
    QCOMPARE(tableText(model).split(u'\n').at(selection.currentIndex().row()), current);
    QCOMPARE(selection.currentIndex().column(), 4);
}

// Guards against a percentage or an average that counts a tally once instead of by its notes,
// or that counts an ungraded tally.
void TestBilanFacts::totals() {
    const Snapshot s = twoFiles();
    const bilan::TotalsTable table = bilan::totalsByClefAndLevel(s, s.all());
    const bilan::Totals& solFacile = table[0][drill::levelIndex(2)];
    QCOMPARE(solFacile.tallies, 2);
    QCOMPARE(solFacile.justes, 28);
    QCOMPARE(solFacile.percentRight().value(), 100.0 * 28 / 32);
    QCOMPARE(solFacile.average().value(), (16.5 * 24 + 20 * 8) / 32);
    const bilan::Totals& faTresFacile = table[2][drill::levelIndex(1)];
    QCOMPARE(faTresFacile.tallies, 2);
    QCOMPARE(faTresFacile.average().value(), 10.0); // the ungraded tally weighs nothing
    QVERIFY(!table[1][0].percentRight().has_value());
    QVERIFY(!bilan::percentRight(0, 0).has_value());
    QCOMPARE(bilan::percentRight(1, 3).value(), 25.0);
}

void TestBilanFacts::labels_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("names apart") << QStringList{"/a/poste1.txt", "/b/poste2.txt"}
                                 << QStringList{"poste1.txt", "poste2.txt"};
    QTest::newRow("one name in pupils' folders")
        << QStringList{"/home/lea/Clavorine/R.txt", "/home/hugo/Clavorine/R.txt",
                       "/home/x/poste.txt"}
        << QStringList{"lea/Clavorine/R.txt", "hugo/Clavorine/R.txt", "poste.txt"};
    QTest::newRow("a path that is another's end")
        << QStringList{"/R.txt", "/a/R.txt"} << QStringList{"R.txt", "a/R.txt"};
    QTest::newRow("only two clash") << QStringList{"/a/x/R.txt", "/b/x/R.txt", "/c/R.txt"}
                                    << QStringList{"a/x/R.txt", "b/x/R.txt", "c/R.txt"};
}

// Guards against labels that do not tell two files apart, or that are longer than needed.
void TestBilanFacts::labels() {
    QFETCH(QStringList, paths);
    QFETCH(QStringList, expected);
    QCOMPARE(bilan::sourceLabels(paths), expected);
}

// Guards against an append that changes a list a reader still holds, or loses a tally at the
// edge of a block.
void TestBilanFacts::tallyList() {
    constexpr std::size_t block = bilan::TallyList::blockSize;
    std::vector<Tally> tallies(block + 10);
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        tallies[i].ligne = static_cast<int>(i);
    }
    const bilan::TallyList first = bilan::TallyList().appended(std::span(tallies).first(block - 1));
    const bilan::TallyList second = first.appended(std::span(tallies).subspan(block - 1, 2));
    const bilan::TallyList third = second.appended(std::span(tallies).subspan(block + 1));
    QCOMPARE(first.size(), block - 1);
    QCOMPARE(second.size(), block + 1);
    QCOMPARE(third.size(), block + 10);
    for (std::size_t i = 0; i < third.size(); ++i) {
        QCOMPARE(third[i].ligne, static_cast<int>(i));
    }
    QCOMPARE(&second[0], &third[0]); // a full block is shared, not copied
    QCOMPARE(first[block - 2].ligne, static_cast<int>(block - 2));
    const bilan::TallyList cut = third.truncated(block + 2);
    QCOMPARE(cut.size(), block + 2);
    QCOMPARE(cut[block + 1].ligne, static_cast<int>(block + 1));
    QCOMPARE(third.size(), block + 10);
}

void TestBilanFacts::isoMoment_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("an afternoon") << QDate(2024, 12, 14) << 16 * 3600 + 5 * 60 + 31
                                  << "2024-12-14 16:05:31";
    QTest::newRow("midnight") << QDate(2024, 12, 15) << 0 << "2024-12-15 00:00:00";
    QTest::newRow("year 1") << QDate(1, 1, 1) << 59 << "0001-01-01 00:00:59";
    QTest::newRow("year 9999") << QDate(9999, 12, 31) << 86399 << "9999-12-31 23:59:59";
    // A time that does not exist where the view runs is still the one the file holds.
    QTest::newRow("in a time-zone gap")
        << QDate(2024, 3, 31) << 2 * 3600 + 30 * 60 << "2024-03-31 02:30:00";
}

// Guards against an exported date shifted or emptied by the local time zone.
void TestBilanFacts::isoMoment() {
    QFETCH(QDate, date);
    QFETCH(int, secondes);
    QFETCH(QString, expected);
    Tally t;
    t.jour = static_cast<int>(date.toJulianDay());
    t.secondes = secondes;
    QCOMPARE(bilan::isoMoment(t), expected);
}

// Guards against the cells the CSV makes once per value and per day: a value or a day that
// shares a slot with another one must still get its own text, whichever comes first.
void TestBilanFacts::csvCellsOfManyValues() {
    const QLocale french(QLocale::French, QLocale::France);
    std::vector<Tally> tallies;
    for (int i = 0; i < 20000; ++i) {
        // Days back and forth, and thousands of notes and percentages.
        const QDate day = QDate(2024, 1, 1).addDays(i % 2 == 0 ? i % 97 : 400 - i % 89);
        Tally t = tally(0, i, "2024-01-01 08:00", 0, 2, 1 + i % 151, i % 37, 20.0 * i / 20000);
        t.jour = static_cast<int>(day.toJulianDay());
        t.secondes = i % 86400;
        tallies.push_back(t);
    }
    Snapshot snapshot;
    snapshot.sources = {reading(tallies)};
    snapshot.labels = QStringList{QStringLiteral("poste.txt")};
    snapshot.pupils = QStringList{QStringLiteral("Léa")};
    snapshot.pupilOfSource = {0};
    const QList<QByteArray> rows = bilan::csvBytes(snapshot, snapshot.all(), french).split('\n');
    QCOMPARE(rows.size(), qsizetype{20000 + 2}); // the titles, and nothing after the last end
    for (int i = 0; i < 20000; ++i) {
        const Tally& t = tallies[static_cast<std::size_t>(i)];
        const QList<QByteArray> cells = rows[i + 1].chopped(1).split(';');
        const auto unquoted = [](const QByteArray& cell) {
            return QString::fromUtf8(cell.startsWith('"') ? cell.sliced(1).chopped(1) : cell);
        };
        QCOMPARE(QString::fromLatin1(cells[0] + ' ' + cells[1]), bilan::isoMoment(t));
        QCOMPARE(unquoted(cells[9]),
                 bilan::decimalText(*bilan::percentRight(t.justes, t.fausses), french, 1));
        QCOMPARE(unquoted(cells[10]), bilan::decimalText(t.note, french, -1));
    }
}

void TestBilanFacts::fileStates_data() {
    QTest::addColumn<QString>("path"); // inside a folder holding "dossier", "tube", "boucle"
    QTest::addColumn<bilan::FileState>("state");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("missing") << "absent.txt" << bilan::FileState::Missing << "n'existe pas";
    QTest::newRow("missing folder")
        << "absent/R.txt" << bilan::FileState::Missing << "n'existe pas";
    QTest::newRow("a folder") << "dossier" << bilan::FileState::Folder << "est un dossier";
    QTest::newRow("a FIFO, without waiting for a writer")
        << "tube" << bilan::FileState::Pipe << "est un tube nommé";
    QTest::newRow("a device") << "/dev/zero" << bilan::FileState::Device << "est un périphérique";
    QTest::newRow("a symbolic link loop")
        << "boucle" << bilan::FileState::LinkLoop << "boucle de liens";
    QTest::newRow("a file") << "R.txt" << bilan::FileState::Read << "";
}

// Guards against inputs that are not results files reported as missing, or read: a FIFO
// would hold the program and /dev/zero would never end.
void TestBilanFacts::fileStates() {
    QFETCH(QString, path);
    QFETCH(bilan::FileState, state);
    QFETCH(QString, sentence);

    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("dossier")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tube"))).constData(), 0600),
             0);
    QVERIFY(QFile::link(QStringLiteral("boucle"), dir.filePath(QStringLiteral("boucle"))));
    QFile file(dir.filePath(QStringLiteral("R.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString full = path.startsWith(u'/') ? path : dir.filePath(path);
    const bilan::ReadableFile opened(full);
    QCOMPARE(opened.state(), state);
    const QString said = bilan::fileStateSentence(state, full, bilan::Opening::Lower);
    QVERIFY2(said.contains(sentence) && said.contains(full) == !sentence.isEmpty(),
             qPrintable(said));
}

QTEST_GUILESS_MAIN(TestBilanFacts)
#include "test_bilan_facts.moc"
