// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfile.h"
#include "minuteline.h"
#include "snapshot.h"
#include "sourceset.h"
#include "tallytext.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// This French locale is passed to every SourceSet the tests build.
const QLocale french(QLocale::French, QLocale::France);

// A results file holding the lines of `minutes`, its folders made.
void writeResults(const QString& path, const QList<int>& minutes) {
    // Creates the missing folders, such as comptes/zz.eleve/Clavorine, before the file is opened.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The header is encoded in Windows-1252 like the result lines, so the whole file shares one
    // encoding.
    QByteArray bytes = results::toWindows1252(QString::fromUtf8("Résultat des tests\r\n"));
    // Each minute gives the line at 16:MM. A minute given twice writes two byte-identical lines,
    // which the duplicate cases depend on.
    for (const int minute : minutes) {
        bytes += minuteLine(minute);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList pupils(const bilan::SourceSet& set) {
    // Takes the current snapshot on each call, so a QTRY loop sees the pupils as they change.
    return set.snapshot()->pupils;
}

} // namespace

class TestBilanClasse : public QObject {
    Q_OBJECT
  private slots:
    void classFolder();
    void duplicates_data();
    void duplicates();
    void renameMerges();
    void savedClassReopened();
    void pickedDatesReopened();
    void closing();
    void chosenByName_data();
    void chosenByName();
};

// Guards against a class folder whose files are missed, read twice through a link, or not
// followed as pupils' files appear and go away.
void TestBilanClasse::classFolder() {
    QTemporaryDir root;
    const QString classe = root.filePath(QStringLiteral("6B"));
    // This pupil comes out as "zz.eleve", the account folder, and not as the file name Résultats.
    writeResults(classe + QString::fromUtf8("/comptes/zz.eleve/Clavorine/Résultats.txt"), {1, 2});
    writeResults(classe + QString::fromUtf8("/copies/Léa Martin.txt"), {3});
    // A text file that is not a results file must add no source and no problem.
    QFile notes(classe + QStringLiteral("/copies/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("liste de courses\n") > 0);
    notes.close();
    // The link reaches the same results file a second time through another path.
    QVERIFY(QFile::link(classe + QStringLiteral("/comptes"), classe + QStringLiteral("/lien")));

    bilan::SourceSet set(french);
    set.add(QStringList{classe});
    QCOMPARE(pupils(set),
             (QStringList{QString::fromUtf8("Léa Martin"), QStringLiteral("zz.eleve")}));
    // Two sources, not three, show that the file reached through the link was opened once.
    QCOMPARE(set.snapshot()->sources.size(), std::size_t{2}); // "lien" leads to a file open
    // Three tallies: the two lines of zz.eleve plus one of Léa Martin.
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{3});
    QVERIFY(set.snapshot()->problems.isEmpty());

    writeResults(classe + QString::fromUtf8("/comptes/tom.leroy/Clavorine/Résultats.txt"), {4});
    // A file written after add only shows up once the folder watch reacts, so the count is polled
    // for up to three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(pupils(set).size(), 3, 3000);
    // tom.leroy sorts between Léa Martin and zz.eleve, at index 1.
    QCOMPARE(pupils(set).at(1), QStringLiteral("tom.leroy"));
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{4});

    QVERIFY(QFile::remove(classe + QString::fromUtf8("/copies/Léa Martin.txt")));
    QTRY_COMPARE_WITH_TIMEOUT(
        pupils(set), (QStringList{QStringLiteral("tom.leroy"), QStringLiteral("zz.eleve")}), 3000);
    // After Léa Martin's file goes, three tallies remain: tom.leroy's one and zz.eleve's two.
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{3});
    const bilan::Classe saved = set.classe();
    QCOMPARE(saved.folders, QStringList{classe});
    // Files found inside a saved folder are not saved as separate files.
    QVERIFY(saved.files.isEmpty());
}

void TestBilanClasse::duplicates_data() {
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    // counted is the number of tallies kept, and setAside is the number of lines dropped as copies
    // of another file's lines.
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("setAside");

    QTest::newRow("a key copied twice")
        << "Léa" << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << 3 << 3;
    QTest::newRow("a copy that went on")
        << "Léa" << QList<int>{1, 2} << QList<int>{1, 2, 3} << 3 << 2;
    QTest::newRow("a file's own repeated lines all count")
        << "Léa" << QList<int>{1, 1, 2} << QList<int>{} << 3 << 0;
    // The first file keeps both of its own 16:01 lines, and the second file's copy is set aside: 2
    // counted, 1 set aside.
    QTest::newRow("repeated in one, copied once")
        << "Léa" << QList<int>{1, 1} << QList<int>{1} << 2 << 1;
    // The same lines under another pupil's name are not copies, so all 4 count.
    QTest::newRow("two pupils' equal lines both count")
        << "Tom" << QList<int>{1, 2} << QList<int>{1, 2} << 4 << 0;
}

// Guards against a pupil's copied key that doubles their totals, a file's own repeated lines
// dropped, or lines of two pupils taken for copies.
void TestBilanClasse::duplicates() {
    QFETCH(QString, secondName);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(int, counted);
    QFETCH(int, setAside);
    QTemporaryDir root;
    writeResults(root.filePath(QString::fromUtf8("janvier/Léa.txt")), first);
    // The two files sit in different folders, so both can bear the name Léa. They are then one
    // pupil.
    writeResults(root.filePath(QStringLiteral("juin/%1.txt").arg(secondName)), second);

    bilan::SourceSet set(french, bilan::SourceSet::Mode::Once);
    set.add(QStringList{root.path()});
    const std::shared_ptr<const bilan::Snapshot> snapshot = set.snapshot();
    // A file whose lines are all set aside still stays a source.
    QCOMPARE(snapshot->sources.size(), std::size_t{2});
    QCOMPARE(snapshot->setAside, std::int64_t{setAside});
    // all() and tallyCount must agree on the tallies kept.
    QCOMPARE(snapshot->all().size(), std::size_t(counted));
    QCOMPARE(snapshot->tallyCount(), std::size_t(counted));
}

// Guards against a rename that leaves two files of one name as two pupils, or their copied
// lines counted twice once merged.
void TestBilanClasse::renameMerges() {
    QTemporaryDir root;
    writeResults(root.filePath(QString::fromUtf8("Léa.txt")), {1, 2});
    writeResults(root.filePath(QStringLiteral("Lea M.txt")), {1, 2, 3});
    bilan::SourceSet set(french);
    set.add(QStringList{root.path()});
    // Before the rename, Léa and Lea M are two pupils, so their 2 + 3 lines all count.
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{5});

    // The new name has spaces around it. It must still join the existing pupil Léa, so both
    // sources map to pupil 0.
    set.renamePupil(QStringLiteral("Lea M"), QString::fromUtf8(" Léa "));
    QCOMPARE(pupils(set), QStringList{QString::fromUtf8("Léa")});
    QCOMPARE(set.snapshot()->pupilOfSource, (std::vector<int>{0, 0}));
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{3});
    QCOMPARE(set.snapshot()->setAside, std::int64_t{2});

    // An empty new name brings back the names taken from the files, which splits the pupils again,
    // so nothing is set aside.
    set.renamePupil(QString::fromUtf8("Léa"), QString());
    QCOMPARE(pupils(set), (QStringList{QStringLiteral("Lea M"), QString::fromUtf8("Léa")}));
    QCOMPARE(set.snapshot()->setAside, std::int64_t{0});
}

// Guards against a saved class that comes back with other pupils, names, filters or tallies.
void TestBilanClasse::savedClassReopened() {
    QTemporaryDir root;
    const QString classe = root.filePath(QStringLiteral("6B"));
    // Each postes/posteNN folder gives its own pupil, named after the folder.
    writeResults(classe + QString::fromUtf8("/postes/poste01/Clavorine/Résultats.txt"), {1, 2});
    writeResults(classe + QString::fromUtf8("/postes/poste02/Clavorine/Résultats.txt"), {3});
    // This file lies outside the class folder, so the class keeps it as a separate file. Its pupil
    // Hugo is the name poste01 is renamed to.
    const QString outside = root.filePath(QString::fromUtf8("clés/Hugo.txt"));
    writeResults(outside, {4, 5, 6});

    bilan::SourceSet set(french);
    set.add(QStringList{classe, outside});
    set.renamePupil(QStringLiteral("poste01"), QStringLiteral("Hugo"));
    set.renamePupil(QStringLiteral("poste02"), QString::fromUtf8("Zoé"));
    bilan::Classe saved = set.classe();
    // Filters live only in the saved Classe, so they are set there before saving.
    saved.filters.cle = 2;
    saved.filters.from = QDate(2024, 9, 1);
    const QString file = classe + QStringLiteral("/6B.classe");
    QCOMPARE(bilan::saveClass(saved, file), QString());

    const bilan::LoadedClass loaded = bilan::loadClass(file);
    QCOMPARE(loaded.problem, QString());
    QCOMPARE(loaded.classe.filters, saved.filters);
    bilan::SourceSet again(french);
    // The filters come back from the one reading of the class file, for the window to choose;
    // a class file that cannot be read gives none.
    QFile broken(root.filePath(QStringLiteral("abîmée.classe")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("pas une classe") > 0);
    broken.close();
    const std::vector<bilan::SourceSet::ClassRead> read =
        again.add(QStringList{file, broken.fileName()});
    // The unreadable class file gives no ClassRead, and adding it does not stop the good one from
    // loading.
    QCOMPARE(read.size(), std::size_t{1});
    QCOMPARE(read.front().path, file);
    QCOMPARE(read.front().filters, saved.filters);
    QCOMPARE(pupils(again), (QStringList{QStringLiteral("Hugo"), QString::fromUtf8("Zoé")}));
    QCOMPARE(again.snapshot()->tallyCount(), set.snapshot()->tallyCount());
    // Reopening must give each source the same pupil as before the save.
    QCOMPARE(again.snapshot()->pupilOfSource, set.snapshot()->pupilOfSource);
    QCOMPARE(again.classe().names, saved.names);
}

// Guards against a date form the teacher picked that is lost at the next opening of the
// class, or applied to another file than its own.
void TestBilanClasse::pickedDatesReopened() {
    QTemporaryDir root;
    // 2 January or 1 February, 3 January or 1 March: the file's dates read both ways.
    const QByteArray dates = "Résultat des tests\r\n"
                             "2/1/24 10:15:37 PM Lecture de clés en clé de SOL Facile , Questions: "
                             "1, Justes: 8, Fausses: 0, Note: 20\r\n"
                             "3/1/24 10:15:37 PM Lecture de clés en clé de SOL Facile , Questions: "
                             "1, Justes: 8, Fausses: 0, Note: 20\r\n";
    const QString picked = root.filePath(QStringLiteral("6B/Anna.txt"));
    const QString left = root.filePath(QStringLiteral("6B/Zoé.txt"));
    for (const QString& path : {picked, left}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(results::toWindows1252(QString::fromUtf8(dates))) > 0);
    }
    // Looks up the source at path and returns the date of its first tally as yyyy-MM-dd, followed
    // by "warns" when its dates can be read two ways. It returns an empty list if no source has
    // that path.
    const auto days = [](const bilan::SourceSet& set, const QString& path) {
        for (const auto& source : set.snapshot()->sources) {
            if (source->path == path) {
                return QStringList{bilan::isoMoment(source->tallies[0]).left(10),
                                   bilan::ambiguousDatesSentence(*source).isEmpty()
                                       ? QStringLiteral("tells")
                                       : QStringLiteral("warns")};
            }
        }
        return QStringList();
    };
    bilan::SourceSet set(french);
    set.add(QStringList{root.filePath(QStringLiteral("6B"))});
    // Without a choice, 2/1/24 reads as 2 January, and the file is flagged as ambiguous.
    QCOMPARE(days(set, picked), (QStringList{"2024-01-02", "warns"}));
    // sources[0] is taken here as Anna's file. Its two choices are the two ways of reading its
    // dates.
    const std::vector<bilan::DateChoice> choices = set.snapshot()->sources[0]->dateChoices;
    QCOMPARE(choices.size(), std::size_t{2});
    // The second form reads 2/1/24 as 1 February. Once it is picked, the warning goes away.
    set.pickDateForm(picked, choices[1].form);
    QCOMPARE(days(set, picked), (QStringList{"2024-02-01", "tells"}));

    const QString file = root.filePath(QStringLiteral("6B.classe"));
    QCOMPARE(bilan::saveClass(set.classe(), file), QString());
    bilan::SourceSet again(french);
    // Only the class file is added. The picked form must come back from it and apply to Anna's
    // file alone, so Zoé's file still reads 2 January and warns.
    again.add(QStringList{file});
    QCOMPARE(days(again, picked), (QStringList{"2024-02-01", "tells"}));
    QCOMPARE(days(again, left), (QStringList{"2024-01-02", "warns"}));
    QCOMPARE(again.classe().dateForms, set.classe().dateForms);
}

// Guards against a closed file whose tallies stay, tallies left pointing at the wrong file once
// those before it are closed, or a closed file of a class folder that comes back on its own.
void TestBilanClasse::closing() {
    QTemporaryDir root;
    writeResults(root.filePath(QStringLiteral("a/Anna.txt")), {1});
    writeResults(root.filePath(QStringLiteral("b/Anna.txt")), {2});
    writeResults(root.filePath(QStringLiteral("c/Zoé.txt")), {3, 4});
    bilan::SourceSet set(french);
    set.add(QStringList{root.path()});
    QCOMPARE(set.snapshot()->sources.size(), std::size_t{3});

    // Closing the pupil closes both Anna files, those in a and in b.
    set.closePupil(QStringLiteral("Anna"));
    std::shared_ptr<const bilan::Snapshot> snapshot = set.snapshot();
    QCOMPARE(snapshot->pupils, QStringList{QString::fromUtf8("Zoé")});
    const std::vector<bilan::TallyRef> all = snapshot->all();
    QCOMPARE(all.size(), std::size_t{2});
    // After the first two sources are closed, each tally must still name the index of the source
    // that holds it.
    QVERIFY(std::all_of(all.begin(), all.end(), [&](bilan::TallyRef ref) {
        return (*snapshot)[ref].source == ref.source;
    }));

    writeResults(root.filePath(QStringLiteral("d/Tom.txt")), {5});
    // The folder is still watched after a pupil is closed, so Tom's new file appears.
    QTRY_COMPARE_WITH_TIMEOUT(set.snapshot()->pupils.size(), 2, 3000);
    QCOMPARE(set.snapshot()->pupils,
             (QStringList{QStringLiteral("Tom"), QString::fromUtf8("Zoé")}));
    // Source 0 is now c/Zoé.txt. Closing it must leave Tom only, and Zoé must not come back from
    // the watched folder.
    set.closeFile(set.snapshot()->sources.at(0)->path);
    QCOMPARE(set.snapshot()->pupils, QStringList{QStringLiteral("Tom")});
    // Tom's source moved to index 0, and its tally's source field must follow.
    QCOMPARE(set.snapshot()->sources.at(0)->tallies[0].source, std::uint16_t{0});
}

void TestBilanClasse::chosenByName_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");

    const QString zoe = QString::fromUtf8("Zoé");
    QTest::newRow("a file appears before, then close")
        << "appears"
        << "close" << QStringList{"Anna", "Hugo", zoe};
    QTest::newRow("a file appears before, then rename")
        << "appears"
        << "rename" << QStringList{"Anna", "Hugo", "Lou B", zoe};
    // Closing Hugo's file moves Lou from index 1 to index 0.
    QTest::newRow("a file before goes, then close") << "other goes"
                                                    << "close" << QStringList{zoe};
    QTest::newRow("a file before goes, then rename") << "other goes"
                                                     << "rename" << QStringList{"Lou B", zoe};
    // When Lou's file is gone, acting on the name Lou changes no other pupil.
    QTest::newRow("the pupil's file goes, then close") << "chosen goes"
                                                       << "close" << QStringList{"Hugo", zoe};
    QTest::newRow("the pupil's file goes, then rename") << "chosen goes"
                                                        << "rename" << QStringList{"Hugo", zoe};
}

// Guards against a pupil chosen in one snapshot and acted on in another after files came or
// went meanwhile, as a menu or a dialog lets them: another pupil closed or renamed instead.
void TestBilanClasse::chosenByName() {
    QFETCH(QString, change);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);

    QTemporaryDir root;
    const QString hugo = root.filePath(QStringLiteral("Hugo.txt"));
    const QString lou = root.filePath(QStringLiteral("Lou.txt"));
    writeResults(hugo, {1});
    writeResults(lou, {2, 3});
    writeResults(root.filePath(QString::fromUtf8("Zoé.txt")), {4});
    bilan::SourceSet set(french);
    set.add(QStringList{root.path()});
    const QString chosen = QStringLiteral("Lou");
    // Lou starts at index 1 among Hugo, Lou and Zoé.
    QCOMPARE(pupils(set).indexOf(chosen), 1);

    if (change == QLatin1String("appears")) {
        const QString anna = root.filePath(QStringLiteral("Anna.txt"));
        writeResults(anna, {5});
        set.add(QStringList{anna});
    } else {
        set.closeFile(change == QLatin1String("chosen goes") ? lou : hugo);
    }
    // The chosen pupil's index has moved, so acting by the old index would reach someone else.
    QVERIFY(pupils(set).indexOf(chosen) != 1);

    if (action == QLatin1String("close")) {
        set.closePupil(chosen);
    } else {
        set.renamePupil(chosen, QStringLiteral("Lou B"));
    }
    QCOMPARE(pupils(set), expected);
    // The pupil renamed keeps its two lines, and no other pupil takes them.
    const std::shared_ptr<const bilan::Snapshot> snapshot = set.snapshot();
    // renamed is -1 when no pupil has the name Lou B, and the expected count is then 0.
    const auto renamed = static_cast<int>(snapshot->pupils.indexOf(QStringLiteral("Lou B")));
    const std::vector<bilan::TallyRef> all = snapshot->all();
    QCOMPARE(std::count_if(all.begin(), all.end(),
                           [&](bilan::TallyRef ref) {
                               // pupilOf maps a tally's source to its pupil index, so only Lou B's
                               // own tallies, minutes 2 and 3, are counted.
                               return renamed >= 0 && snapshot->pupilOf(ref.source) == renamed;
                           }),
             std::ptrdiff_t{renamed >= 0 ? 2 : 0});
}

QTEST_GUILESS_MAIN(TestBilanClasse)
#include "test_bilan_classe.moc"
