// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classscan.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
// counts a file reached through a link twice, loops on links, hangs on a FIFO or reads trash.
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
    QCOMPARE(mkfifo(QFile::encodeName(classe + QStringLiteral("/tube.txt")).constData(), 0600), 0);

    const bilan::ClassScan scan = bilan::scanClassFolder(classe);
    QStringList found;
    for (const bilan::FoundFile& file : scan.files) {
        found << QDir(classe).relativeFilePath(file.path);
    }
    QCOMPARE(found, QStringList({QString::fromUtf8("classe-6B/Léa Martin.txt"),
                                 QString::fromUtf8("comptes/hugo/Clavorine/Résultats.txt"),
                                 QString::fromUtf8("comptes/lea.martin/Clavorine/Résultats.txt"),
                                 QStringLiteral("liens/cles/Nina.txt"),
                                 QString::fromUtf8("postes/poste07/Résultats (3).txt")}));
    QCOMPARE(scan.unreadable, QStringList());
    QVERIFY(!scan.cut);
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
