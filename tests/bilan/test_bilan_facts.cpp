#include "readablefile.h"
#include "snapshot.h"
#include "summary.h"
#include "tallyfilter.h"
#include "tallyorder.h"
#include "tallytext.h"

#include <QDir>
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
    void linesAdded();
    void totals();
    void dayBuckets();
    void labels_data();
    void labels();
    void tallyList();
    void isoMoment_data();
    void isoMoment();
    void fileStates_data();
    void fileStates();
};

void TestBilanFacts::filter_data() {
    QTest::addColumn<bilan::TallyFilter>("filter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("everything") << bilan::TallyFilter{} << "0:2 0:3 0:4 1:2 1:3 1:4";
    QTest::newRow("one pupil, not the source of that index")
        << bilan::TallyFilter{1, -1, -1, {}, {}} << "0:2 0:3 0:4";
    QTest::newRow("one clef") << bilan::TallyFilter{-1, 2, -1, {}, {}} << "0:3 1:4";
    QTest::newRow("one level") << bilan::TallyFilter{-1, -1, 2, {}, {}} << "0:2 1:2";
    QTest::newRow("from a day, whole days")
        << bilan::TallyFilter{-1, -1, -1, QDate(2024, 10, 2), {}} << "0:4 1:4";
    QTest::newRow("up to a day, its evening included")
        << bilan::TallyFilter{-1, -1, -1, {}, QDate(2024, 10, 1)} << "0:2 0:3 1:2 1:3";
    QTest::newRow("all criteria at once")
        << bilan::TallyFilter{0, 0, -1, QDate(2024, 10, 1), QDate(2024, 10, 1)} << "1:2";
    QTest::newRow("nothing left") << bilan::TallyFilter{1, 7, -1, {}, {}} << "";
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

// Guards against lines added to an open view that are merged out of order, or that are taken
// for an append when the file was read again from its start.
void TestBilanFacts::linesAdded() {
    const Snapshot before = twoFiles();
    Snapshot after = before;
    after.sources[0] = reading({tally(0, 2, "2024-10-01 09:00", 0, 2, 20, 4, 16.5),
                                tally(0, 3, "2024-10-01 10:00", 2, 1, 0, 0),
                                tally(0, 4, "2024-10-03 09:00", 0, 5, 10, 10, 10),
                                tally(0, 5, "2024-10-01 08:00", 1, 3, 1, 1, 10)});
    const auto added = bilan::addedSince(before, after);
    QVERIFY(added.has_value());
    QCOMPARE(described(after, *added), QStringLiteral("0:5"));
    for (const auto key : {bilan::SortKey::Date, bilan::SortKey::Justes}) {
        std::vector<TallyRef> merged = before.all();
        bilan::sortRefs(before, key, merged);
        bilan::mergeInto(after, key, merged, *added);
        std::vector<TallyRef> sorted = after.all();
        bilan::sortRefs(after, key, sorted);
        QCOMPARE(described(after, merged), described(after, sorted));
    }

    Snapshot readAgain = after;
    readAgain.sources[1] = reading({tally(1, 2, "2024-10-01 09:30", 0, 2, 8, 0, 20)}, 2);
    QVERIFY(!bilan::addedSince(after, readAgain).has_value());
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

// Guards against a chart that, past its number of points, averages days wrong or mixes clefs.
void TestBilanFacts::dayBuckets() {
    const Snapshot s = twoFiles();
    const auto noon = [](int day) {
        return QDateTime(QDate(2024, 10, day), QTime(12, 0)).toMSecsSinceEpoch();
    };
    const bilan::AverageSeries byDay = bilan::averageSeries(s, s.all(), 2);
    QCOMPARE(byDay[0].size(), std::size_t{2});
    QCOMPARE(byDay[0][0].moment, noon(1));
    QCOMPARE(byDay[0][0].average, (16.5 * 24 + 20 * 8) / 32);
    QCOMPARE(byDay[0][1].moment, noon(3));
    QCOMPARE(byDay[2].size(), std::size_t{1}); // the ungraded tally makes no point
    QCOMPARE(byDay[2][0].moment, noon(2));
    QCOMPARE(byDay[7].size(), std::size_t{1});
    QVERIFY(byDay[1].empty());

    const bilan::AverageSeries each = bilan::averageSeries(s, s.all(), 100);
    QCOMPARE(each[0].size(), std::size_t{3});
    QCOMPARE(each[0][1].moment, QDateTime(QDate(2024, 10, 1), QTime(9, 30)).toMSecsSinceEpoch());
    QCOMPARE(each[0][1].average, 20.0);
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
    const QString said = bilan::fileStateSentence(state, full);
    QVERIFY2(said.contains(sentence) && said.contains(full) == !sentence.isEmpty(),
             qPrintable(said));
}

QTEST_GUILESS_MAIN(TestBilanFacts)
#include "test_bilan_facts.moc"
