// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classscan.h"
#include "nativepath.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray headerLine = results::toWindows1252(QString::fromUtf8("Résultat des tests"));
const QByteArray bom("\xEF\xBB\xBF");

void write(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void link(const QString& target, const QString& path) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(QFile::link(target, path));
}

} // namespace

class TestBilanClassScan : public QObject {
    Q_OBJECT
  private slots:
    void header_data();
    void header();
    void folder();
    void namesNotUtf8();
    void cut();
    void notAFolder();
};

void TestBilanClassScan::header_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("expected");
    QTest::newRow("drill's, CR LF") << headerLine + "\r\n14/12/2024" << true;
    QTest::newRow("LF") << headerLine + "\n" << true;
    QTest::newRow("alone, no line end") << headerLine << true;
    QTest::newRow("BOM") << bom + headerLine + "\r\n" << true;
    QTest::newRow("saved as UTF-8 by an editor") << bom + QByteArray("Résultat des tests") + "\r\n"
                                                 << true;
    QTest::newRow("trailing blanks") << headerLine + " \t\r\n" << true;
    QTest::newRow("more on the line") << headerLine + " de Léa\r\n" << false;
    QTest::newRow("headerLine on the second line") << "\r\n" + headerLine + "\r\n" << false;
    QTest::newRow("a teacher's list") << QByteArray("Liste des élèves\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// Guards against a results file missed for its byte-order mark or line ends, and a text that
// merely starts like the headerLine taken for one.
void TestBilanClassScan::header() {
    QFETCH(QByteArray, first);
    QFETCH(bool, expected);
    QCOMPARE(bilan::startsWithHeader(first), expected);
}

// Guards against a class folder scan that misses a file, takes a teacher's note for a pupil,
// counts a file reached through a link twice, loops on links, hangs on a FIFO, reads trash, or
// follows a pupil's link out of the class (to "/", another class, a name sharing its start).
void TestBilanClassScan::folder() {
    QTemporaryDir root;
    const QString classe = root.filePath(QStringLiteral("classe"));
    const QByteArray results = headerLine + "\r\n";
    write(classe + QString::fromUtf8("/comptes/lea.martin/Clavorine/Résultats.txt"), results);
    write(classe + QString::fromUtf8("/comptes/hugo/Clavorine/Résultats.txt"), {}); // not run yet
    write(classe + QString::fromUtf8("/postes/poste07/Résultats (3).txt"), bom + headerLine + "\n");
    write(classe + QString::fromUtf8("/classe-6B/Léa Martin.txt"), results);
    write(classe + QStringLiteral("/classe-6B/notes.txt"), "Liste des élèves\n");
    write(classe + QStringLiteral("/classe-6B/vide.txt"), {});
    write(classe + QString::fromUtf8("/classe-6B/Résultats.csv"), results);
    write(classe + QString::fromUtf8("/.Trash-1000/files/Résultats.txt"), results);
    write(root.filePath(QStringLiteral("cles/Nina.txt")), results);
    link(classe + QString::fromUtf8("/comptes/lea.martin/Clavorine/Résultats.txt"),
         classe + QStringLiteral("/liens/lea.txt"));
    link(root.filePath(QStringLiteral("cles")), classe + QStringLiteral("/liens/cles"));
    link(classe, classe + QStringLiteral("/liens/boucle"));
    link(classe + QStringLiteral("/liens"), classe + QStringLiteral("/liens/soi"));
    link(root.filePath(QStringLiteral("nulle-part")), classe + QStringLiteral("/liens/x.txt"));
    link(root.filePath(QStringLiteral("cles/Nina.txt")),
         classe + QStringLiteral("/liens/nina.txt"));
    link(QStringLiteral("../.."), classe + QStringLiteral("/liens/haut"));
    write(root.filePath(QStringLiteral("classe2/Résultats.txt")), results);
    link(root.filePath(QStringLiteral("classe2")), classe + QStringLiteral("/liens/voisine"));
    link(QStringLiteral("../classe-6B"), classe + QStringLiteral("/liens/6B"));
    QCOMPARE(mkfifo(QFile::encodeName(classe + QStringLiteral("/tube.txt")).constData(), 0600), 0);

    const bilan::ClassScan scan = bilan::scanClassFolder(classe);
    QStringList found;
    for (const bilan::FoundFile& file : scan.files) {
        found << QDir(classe).relativeFilePath(file.path);
    }
    QCOMPARE(found, QStringList({QString::fromUtf8("classe-6B/Léa Martin.txt"),
                                 QString::fromUtf8("comptes/hugo/Clavorine/Résultats.txt"),
                                 QString::fromUtf8("comptes/lea.martin/Clavorine/Résultats.txt"),
                                 QString::fromUtf8("postes/poste07/Résultats (3).txt")}));
    QCOMPARE(scan.unreadable, QStringList());
    QVERIFY(!scan.cut);
    for (const QString& listed : scan.folders) {
        QVERIFY2(listed.startsWith(classe), qPrintable(listed));
    }
}

// Guards against names that are not UTF-8 (a key written on an old Windows) found by the scan
// and then not opened: each path keeps the name's own bytes.
void TestBilanClassScan::namesNotUtf8() {
    QTemporaryDir root;
    const QByteArray classe = QFile::encodeName(root.path()) + "/c\xe9";
    const QByteArray results = headerLine + "\r\n";
    QCOMPARE(::mkdir(classe.constData(), 0700), 0);
    QCOMPARE(::mkdir((classe + "/L\xe9o").constData(), 0700), 0);
    for (const QByteArray& name : {classe + "/L\xe9"
                                            "a.txt",
                                   classe + "/L\xe9o/R\xe9sultats.txt"}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, results.constData(), results.size()), results.size());
        ::close(fd);
    }
    const bilan::ClassScan scan = bilan::scanClassFolder(bilan::pathFromNative(classe));
    QList<QByteArray> found;
    for (const bilan::FoundFile& file : scan.files) {
        found << bilan::nativePath(file.path);
    }
    QCOMPARE(found, QList<QByteArray>({classe + "/L\xe9"
                                                "a.txt",
                                       classe + "/L\xe9o/R\xe9sultats.txt"}));
    QCOMPARE(scan.unreadable, QStringList());
}

// Guards against a scan of a whole disk picked by mistake that never ends.
void TestBilanClassScan::cut() {
    QTemporaryDir root;
    for (int i = 0; i < 10; ++i) {
        write(root.filePath(QStringLiteral("eleve%1/Résultats.txt").arg(i)), {});
    }
    const bilan::ClassScan scan = bilan::scanClassFolder(root.path(), 5);
    QVERIFY(scan.cut);
    QVERIFY(scan.files.size() < 10);
}

// Guards against a missing folder or a file given as the class folder passing for an empty
// class.
void TestBilanClassScan::notAFolder() {
    QTemporaryDir root;
    write(root.filePath(QStringLiteral("a.txt")), headerLine);
    for (const QString& path :
         {root.filePath(QStringLiteral("a.txt")), root.filePath(QStringLiteral("absent"))}) {
        const bilan::ClassScan scan = bilan::scanClassFolder(path);
        QCOMPARE(scan.unreadable, QStringList{path});
        QVERIFY(scan.files.empty());
    }
}

QTEST_GUILESS_MAIN(TestBilanClassScan)
#include "test_bilan_classscan.moc"
