// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfile.h"
#include "minuteline.h"
#include "nativepath.h"
#include "snapshot.h"
#include "sourceset.h"
#include "testfiles.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

const QLocale french(QLocale::French, QLocale::France);

// A results file of the lines of `minutes` at `path`, whose bytes may not be UTF-8, its
// folders made.
void writeResults(const QString& path, const QList<int>& minutes, int flags = O_TRUNC) {
    const QByteArray bytes = bilan::nativePath(path);
    for (qsizetype slash = bytes.indexOf('/', 1); slash > 0;
         slash = bytes.indexOf('/', slash + 1)) {
        ::mkdir(bytes.left(slash).constData(), 0755);
    }
    QByteArray content = flags == O_APPEND
                             ? QByteArray()
                             : results::toWindows1252(QString::fromUtf8("Résultat des tests\r\n"));
    for (const int minute : minutes) {
        content += minuteLine(minute);
    }
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | flags, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, content.constData(), content.size()), ssize_t(content.size()));
    ::close(fd);
}

void moveTo(const QString& from, const QString& to) {
    QVERIFY(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) ==
            0);
}

QStringList pupils(const bilan::SourceSet& set) {
    return set.snapshot()->pupils;
}

std::size_t tallies(const bilan::SourceSet& set) {
    return set.snapshot()->tallyCount();
}

} // namespace

class TestBilanSourceSet : public QObject {
    Q_OBJECT
  private slots:
    void closeTouchesOwnWatches();
    void publishingReadsNoFile();
    void classFolderComesBack_data();
    void classFolderComesBack();
    void classInClass_data();
    void classInClass();
    void namesInOneForm_data();
    void namesInOneForm();
    void nonUtf8Names_data();
    void nonUtf8Names();
};

// Guards against a close that lets go of another file's watches, or of a change heard for
// another file while it settled: that file's new lines would never show.
void TestBilanSourceSet::closeTouchesOwnWatches() {
    QTemporaryDir root;
    const QString anna = root.filePath(QStringLiteral("a/Anna.txt"));
    const QString zoe = root.filePath(QString::fromUtf8("z/Zoé.txt"));
    writeResults(anna, {1});
    writeResults(zoe, {2});
    bilan::SourceSet set(french);
    set.add({anna, zoe});
    const QStringList before = set.watchedPaths();
    for (const QString& path :
         {anna, zoe, root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("z"))}) {
        QVERIFY2(before.contains(path), qPrintable(path));
    }

    writeResults(zoe, {3}, O_APPEND);
    QTest::qWait(10); // heard, not settled yet
    set.closeFile(anna);
    const QStringList after = set.watchedPaths();
    QVERIFY(!after.contains(anna));
    QVERIFY(!after.contains(root.filePath(QStringLiteral("a"))));
    QVERIFY(after.contains(zoe));
    QVERIFY(after.contains(root.filePath(QStringLiteral("z"))));
    QTRY_COMPARE_WITH_TIMEOUT(tallies(set), std::size_t{2}, 1000);
    writeResults(zoe, {4}, O_APPEND);
    QTRY_COMPARE_WITH_TIMEOUT(tallies(set), std::size_t{3}, 1000);
}

// Guards against a snapshot made by reading files again: a rename or a close publishes what was
// read, and a file read once for an export stays as it was read.
void TestBilanSourceSet::publishingReadsNoFile() {
    QTemporaryDir root;
    const QString lea = root.filePath(QString::fromUtf8("Léa.txt"));
    const QString tom = root.filePath(QStringLiteral("Tom.txt"));
    writeResults(lea, {1, 2});
    writeResults(tom, {3});
    bilan::SourceSet set(french, bilan::SourceSet::Mode::Once);
    set.add({lea, tom});
    QCOMPARE(tallies(set), std::size_t{3});

    writeResults(lea, {4, 5}, O_APPEND);
    set.renamePupil(QStringLiteral("Tom"), QStringLiteral("Thomas"));
    QCOMPARE(pupils(set), (QStringList{QString::fromUtf8("Léa"), QStringLiteral("Thomas")}));
    QCOMPARE(tallies(set), std::size_t{3});
    set.closeFile(tom);
    QCOMPARE(tallies(set), std::size_t{2});
}

void TestBilanSourceSet::classFolderComesBack_data() {
    QTest::addColumn<bool>("replacedByFile");

    QTest::newRow("moved away and back") << false;
    QTest::newRow("swapped for a file and back") << true;
}

// Guards against a class folder that, once moved away and back, is never read again, or whose
// absence leaves its pupils shown without a word, or loses the names the teacher gave.
void TestBilanSourceSet::classFolderComesBack() {
    QFETCH(bool, replacedByFile);
    QTemporaryDir root;
    const QString sw = root.filePath(QStringLiteral("sw"));
    const QString away = root.filePath(QStringLiteral("sw.bak"));
    writeResults(sw + QString::fromUtf8("/Léa.txt"), {1, 2});
    writeResults(sw + QStringLiteral("/postes/Tom.txt"), {3});
    bilan::SourceSet set(french);
    set.add(QStringList{sw});
    set.renamePupil(QStringLiteral("Tom"), QStringLiteral("Thomas"));
    QCOMPARE(tallies(set), std::size_t{3});

    moveTo(sw, away);
    if (replacedByFile) {
        writeResults(sw, {9});
    }
    QTRY_COMPARE_WITH_TIMEOUT(tallies(set), std::size_t{0}, 2000);
    QCOMPARE(set.snapshot()->problems.size(), qsizetype{1});
    QVERIFY2(set.snapshot()->problems.front().contains(sw),
             qPrintable(set.snapshot()->problems.front()));

    if (replacedByFile) {
        QVERIFY(QFile::remove(sw));
    }
    moveTo(away, sw);
    QTRY_COMPARE_WITH_TIMEOUT(tallies(set), std::size_t{3}, 2000);
    QCOMPARE(set.snapshot()->problems, QStringList());
    QCOMPARE(pupils(set), (QStringList{QString::fromUtf8("Léa"), QStringLiteral("Thomas")}));
    // Watched again as before: a new line shows.
    writeResults(sw + QStringLiteral("/postes/Tom.txt"), {4}, O_APPEND);
    QTRY_COMPARE_WITH_TIMEOUT(tallies(set), std::size_t{4}, 1000);
}

void TestBilanSourceSet::classInClass_data() {
    QTest::addColumn<QStringList>("aLists"); // besides folder A: the class files it lists
    QTest::addColumn<QStringList>("bLists"); // besides folder B
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a class that lists another")
        << QStringList{"b.classe"} << QStringList{} << QStringList{"Anna", "Bob"};
    QTest::newRow("a class that lists itself")
        << QStringList{"a.classe"} << QStringList{} << QStringList{"Anna"};
    QTest::newRow("two classes that list each other")
        << QStringList{"b.classe"} << QStringList{"a.classe"} << QStringList{"Anna", "Bob"};
}

// Guards against a class file listed in a class read as a results file (an unread line), or a
// class that lists itself, or two that list each other, read for ever.
void TestBilanSourceSet::classInClass() {
    QFETCH(QStringList, aLists);
    QFETCH(QStringList, bLists);
    QFETCH(QStringList, expected);
    QTemporaryDir root;
    writeResults(root.filePath(QStringLiteral("A/Anna.txt")), {1});
    writeResults(root.filePath(QStringLiteral("B/Bob.txt")), {2});
    const auto save = [&](const QString& name, const QString& folder, const QStringList& files,
                          int cle) {
        bilan::Classe classe;
        classe.folders = QStringList{root.filePath(folder)};
        for (const QString& file : files) {
            classe.files << root.filePath(file);
        }
        classe.filters.cle = cle;
        QCOMPARE(bilan::saveClass(classe, root.filePath(name)), QString());
    };
    save(QStringLiteral("a.classe"), QStringLiteral("A"), aLists, 1);
    save(QStringLiteral("b.classe"), QStringLiteral("B"), bLists, 2);

    bilan::SourceSet set(french);
    const std::vector<bilan::SourceSet::ClassRead> read =
        set.add(QStringList{root.filePath(QStringLiteral("a.classe"))});
    QCOMPARE(pupils(set), expected);
    QCOMPARE(set.snapshot()->unreadCount(), 0);
    QCOMPARE(set.snapshot()->problems, QStringList());
    QCOMPARE(read.size(), std::size_t{1});
    QCOMPARE(read.front().filters.cle, 1); // the class opened gives the filters
}

void TestBilanSourceSet::namesInOneForm_data() {
    QTest::addColumn<bool>("inClassFile"); // else typed as a rename
    QTest::addRow("named in a class file") << true;
    QTest::addRow("a rename typed on another system") << false;
}

// Guards against one pupil shown twice, with two bulletins that look alike, because a name
// came composed ("é") from one system and decomposed ("e" and an accent) from another.
void TestBilanSourceSet::namesInOneForm() {
    QFETCH(bool, inClassFile);
    const QString composed = QString::fromUtf8("Léa Martin");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    QVERIFY(composed != decomposed);
    QTemporaryDir root;
    const QString first = root.filePath(QStringLiteral("poste1.txt"));
    const QString second = root.filePath(QStringLiteral("poste2.txt"));
    writeResults(first, {1});
    writeResults(second, {2});
    bilan::SourceSet set(french);
    if (inClassFile) {
        bilan::Classe classe;
        classe.files = QStringList{first, second};
        classe.names.insert(first, composed);
        classe.names.insert(second, decomposed);
        const QString path = root.filePath(QStringLiteral("6B.classe"));
        QCOMPARE(bilan::saveClass(classe, path), QString());
        set.add(QStringList{path});
    } else {
        set.add(QStringList{first, second});
        set.renamePupil(QStringLiteral("poste1"), composed);
        set.renamePupil(QStringLiteral("poste2"), decomposed);
    }
    QCOMPARE(pupils(set), QStringList{composed});
    QCOMPARE(tallies(set), std::size_t{2});
}

void TestBilanSourceSet::nonUtf8Names_data() {
    QTest::addColumn<QByteArray>("file");  // below the test's folder, as the system's bytes
    QTest::addColumn<QByteArray>("given"); // what is opened
    QTest::addColumn<QString>("pupil");

    const QString unknown(QChar::ReplacementCharacter);
    QTest::newRow("a file L\\xe9a.txt") << QByteArray("c1/L\xe9"
                                                      "a.txt")
                                        << QByteArray("c1") << QStringLiteral("L%1a").arg(unknown);
    QTest::newRow("a file R\\xe9sultats.txt")
        << QByteArray("c1/poste/R\xe9sultats.txt") << QByteArray("c1")
        << QStringLiteral("R%1sultats").arg(unknown);
    QTest::newRow("a folder L\\xe9a/") << QByteArray("c1/L\xe9"
                                                     "a/R\xc3\xa9sultats.txt")
                                       << QByteArray("c1") << QStringLiteral("L%1a").arg(unknown);
    QTest::newRow("a class folder c\\xe9")
        << QByteArray("c\xe9/Anna.txt") << QByteArray("c\xe9") << QStringLiteral("Anna");
    QTest::newRow("a file L\\xe9a.txt given") << QByteArray("c1/L\xe9"
                                                            "a.txt")
                                              << QByteArray("c1/L\xe9"
                                                            "a.txt")
                                              << QStringLiteral("L%1a").arg(unknown);
}

// Guards against a name whose bytes are not UTF-8 that the scan finds but the reading, the
// watch or the command line's folder test then misses: its pupil shown with no exercise.
void TestBilanSourceSet::nonUtf8Names() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, given);
    QFETCH(QString, pupil);
    QTemporaryDir root;
    const QByteArray folder = QFile::encodeName(root.path()) + '/';
    const auto cleanUp = qScopeGuard([&] { removeTree(folder); });
    const QString path = bilan::pathFromNative(folder + file);
    writeResults(path, {1, 2, 3});

    bilan::SourceSet set(french);
    set.add(QStringList{bilan::pathFromNative(folder + given)});
    QCOMPARE(set.snapshot()->problems, QStringList());
    QCOMPARE(set.snapshot()->sources.size(), std::size_t{1});
    QCOMPARE(set.snapshot()->sources.front()->path, path);
    QCOMPARE(tallies(set), std::size_t{3});
    QCOMPARE(pupils(set), QStringList{pupil});

    writeResults(path, {4}, O_APPEND);
    QTRY_COMPARE_WITH_TIMEOUT(tallies(set), std::size_t{4}, 1000);
}

QTEST_GUILESS_MAIN(TestBilanSourceSet)
#include "test_bilan_sourceset.moc"
