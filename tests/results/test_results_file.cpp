// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

using namespace fixture;

class TestResultsFile : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void placeFollowsHome_data();
    void placeFollowsHome();
    void firstAppendsWriteTheExampleFile();
    void existingContentKept_data();
    void existingContentKept();
    void ownerAndModeKept_data();
    void ownerAndModeKept();
    void linkedFile_data();
    void linkedFile();
    void leftoverNeverBlocks_data();
    void leftoverNeverBlocks();
    void blockedPath_data();
    void blockedPath();
    void onlyOneFolderLevelCreated();
    void noFolderCreatedAtTheRoot();
    void heldLockEndsWithMessage();

  private:
    std::unique_ptr<TemporaryHome> home_;
};

void TestResultsFile::init() {
    home_ = std::make_unique<TemporaryHome>();
    QVERIFY(home_->dir.isValid());
}

void TestResultsFile::placeFollowsHome_data() {
    QTest::addColumn<QByteArray>("home"); // below the test's folder; null: HOME unset

    QTest::newRow("HOME set") << QByteArray("");
    QTest::newRow("HOME not UTF-8") << QByteArray("/caf\xe9");
    QTest::newRow("HOME unset: password database") << QByteArray();
    QTest::newRow("HOME empty: password database") << QByteArray("<empty>");
}

void TestResultsFile::placeFollowsHome() {
    // Guards against a file outside the home folder, a name not encoded in UTF-8 on disk, a
    // home folder whose name is not UTF-8 read as another name, and a place at the root
    // ("//Clavorine") when HOME is unset or empty.
    QFETCH(QByteArray, home);
    const QByteArray oldHome = qgetenv("HOME");
    const bool homeGiven = !home.isNull() && home != "<empty>";
    const QByteArray homePath = QFile::encodeName(home_->dir.path()) + home;
    if (home.isNull()) {
        qunsetenv("HOME");
    } else {
        qputenv("HOME", homeGiven ? homePath : QByteArray());
    }
    const results::ResultsFile file;
    qputenv("HOME", oldHome);

    if (homeGiven) {
        ::mkdir(homePath.constData(), 0755);
        const QByteArray onDisk = homePath + "/Clavorine/R\xc3\xa9sultats.txt";
        QCOMPARE(file.nativePath(), onDisk);
        appendFirst(file);
        struct stat written {};
        QCOMPARE(::stat(onDisk.constData(), &written), 0);
        // QTemporaryDir cannot remove a name that is not UTF-8.
        ::unlink(onDisk.constData());
        ::rmdir((homePath + "/Clavorine").constData());
        ::rmdir(homePath.constData());
        QCOMPARE(written.st_size, header.size() + firstLine.size());
    } else {
        const passwd* entry = ::getpwuid(::getuid());
        QVERIFY(entry != nullptr);
        QCOMPARE(file.path(), QDir::cleanPath(QFile::decodeName(entry->pw_dir) +
                                              QString::fromUtf8("/Clavorine/Résultats.txt")));
    }
}

void TestResultsFile::firstAppendsWriteTheExampleFile() {
    // Guards against a missing folder or header, a header repeated on the second append, any
    // byte of the example lines differing, and a temporary file left beside the results.
    const results::ResultsFile file(home_->folder);
    appendFirst(file);
    QCOMPARE(bytesOf(home_->path), header + firstLine);
    appendSecond(file);
    QCOMPARE(bytesOf(home_->path), header + firstLine + secondLine);
    QCOMPARE(entriesOf(home_->folder), QStringList{QString::fromUtf8("Résultats.txt")});
}

void TestResultsFile::existingContentKept_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("empty file gets no header") << QByteArray() << QByteArray();
    QTest::newRow("header only") << header << header;
    QTest::newRow("CR LF lines, empty and foreign ones") << header + "\r\n\xff\x81\r\n"
                                                         << header + "\r\n\xff\x81\r\n";
    QTest::newRow("LF lines keep their LF")
        << QByteArray("R\xe9sultat des tests\nA\n\n") << QByteArray("R\xe9sultat des tests\nA\n\n");
    QTest::newRow("last line ended by CR alone") << header + "last\r" << header + "last\r";
    QTest::newRow("last line without end") << header + "last" << header + "last\r\n";
    QTest::newRow("mixed ends, empty lines, foreign bytes")
        << QByteArray("R\xe9sultat des tests\n\xc3\xa9t\xc3\xa9 \xff\x81\r\rlast")
        << QByteArray("R\xe9sultat des tests\n\xc3\xa9t\xc3\xa9 \xff\x81\r\rlast\r\n");
}

void TestResultsFile::existingContentKept() {
    // Guards against a header added to an existing file, an earlier byte changed (line ends
    // included), a new line glued to a last line without an end, and a file replaced instead
    // of appended to.
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, kept);
    QVERIFY(QDir().mkdir(home_->folder));
    writeBytes(home_->path, before);
    const ino_t inode = statOf(home_->path).st_ino;

    appendFirst(results::ResultsFile(home_->folder));
    QCOMPARE(bytesOf(home_->path), kept + firstLine);
    QCOMPARE(statOf(home_->path).st_ino, inode);
}

void TestResultsFile::ownerAndModeKept_data() {
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("CR LF file") << header;
    QTest::newRow("LF file without a last end") << QByteArray("R\xe9sultat des tests\nA");
}

void TestResultsFile::ownerAndModeKept() {
    // Guards against the file taking the permissions, owner or group of the process that
    // appends.
    QVERIFY(QDir().mkdir(home_->folder));
    QFETCH(QByteArray, before);
    writeBytes(home_->path, before);
    const QByteArray name = QFile::encodeName(home_->path);
    if (::chown(name.constData(), 65534, 65534) != 0) {
        QSKIP("only root can give a file to another user");
    }
    QCOMPARE(::chmod(name.constData(), 0640), 0);

    appendFirst(results::ResultsFile(home_->folder));
    const struct stat after = statOf(home_->path);
    QCOMPARE(after.st_mode & 07777, 0640u);
    QCOMPARE(after.st_uid, 65534u);
    QCOMPARE(after.st_gid, 65534u);
}

void TestResultsFile::linkedFile_data() {
    QTest::addColumn<bool>("hardLink");
    QTest::addColumn<QByteArray>("before"); // the collected file; null: not made yet
    QTest::addColumn<QByteArray>("after");

    const QByteArray lf("R\xe9sultat des tests\n");
    QTest::newRow("symbolic link, CR LF target") << false << header << header + firstLine;
    QTest::newRow("symbolic link, LF target") << false << lf << lf + firstLine;
    QTest::newRow("symbolic link, target not made yet")
        << false << QByteArray() << header + firstLine;
    QTest::newRow("hard link, CR LF file") << true << header << header + firstLine;
    QTest::newRow("hard link, LF file") << true << lf << lf + firstLine;
}

void TestResultsFile::linkedFile() {
    // Guards against a link to a collected file replaced by a plain copy, so that the
    // collected file stops receiving lines, and against a temporary file left in either folder.
    QFETCH(bool, hardLink);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString collected = home_->dir.filePath(QStringLiteral("collected"));
    const QString target = collected + QStringLiteral("/pupil.txt");
    QVERIFY(QDir().mkdir(home_->folder) && QDir().mkdir(collected));
    if (!before.isNull()) {
        writeBytes(target, before);
    }
    if (hardLink) {
        QCOMPARE(::link(QFile::encodeName(target).constData(),
                        QFile::encodeName(home_->path).constData()),
                 0);
    } else {
        QVERIFY(QFile::link(QStringLiteral("../collected/pupil.txt"), home_->path));
    }

    appendFirst(results::ResultsFile(home_->folder));
    QCOMPARE(bytesOf(target), after);
    QCOMPARE(statOf(home_->path).st_ino, statOf(target).st_ino);
    QCOMPARE(entriesOf(home_->folder), QStringList{QString::fromUtf8("Résultats.txt")});
    QCOMPARE(entriesOf(collected), QStringList{QStringLiteral("pupil.txt")});
}

void TestResultsFile::leftoverNeverBlocks_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("before"); // null: no results file yet

    QTest::newRow("file, first append") << QStringLiteral("file") << QByteArray();
    QTest::newRow("dangling link, first append") << QStringLiteral("link") << QByteArray();
    QTest::newRow("folder, first append") << QStringLiteral("folder") << QByteArray();
    QTest::newRow("folder, append") << QStringLiteral("folder") << header;
}

void TestResultsFile::leftoverNeverBlocks() {
    // Guards against a temporary left by an append that died part-way, of whatever kind,
    // blocking every append after it.
    QFETCH(QString, kind);
    QFETCH(QByteArray, before);
    QVERIFY(QDir().mkdir(home_->folder));
    if (!before.isNull()) {
        writeBytes(home_->path, before);
    }
    const QString leftover = home_->path + QStringLiteral(".tmp");
    if (kind == QStringLiteral("file")) {
        writeBytes(leftover, "half a line");
    } else if (kind == QStringLiteral("link")) {
        QVERIFY(QFile::link(QStringLiteral("nowhere"), leftover));
    } else {
        QVERIFY(QDir().mkdir(leftover));
    }

    appendFirst(results::ResultsFile(home_->folder));
    QCOMPARE(bytesOf(home_->path), header + firstLine);
}

void TestResultsFile::blockedPath_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("obstacleIsFolder");

    QTest::newRow("folder path is a regular file") << QStringLiteral("Clavorine") << false;
    QTest::newRow("file path is a folder") << QString::fromUtf8("Clavorine/Résultats.txt") << true;
}

void TestResultsFile::blockedPath() {
    // Guards against a silent success or the wrong message when the file cannot be created.
    QFETCH(QString, obstacle);
    QFETCH(bool, obstacleIsFolder);
    const QString at = home_->dir.filePath(obstacle);
    if (obstacleIsFolder) {
        QVERIFY(QDir().mkpath(at));
    } else {
        writeBytes(at, "not a folder");
    }

    const QString error = errorOf([&] { appendFirst(results::ResultsFile(home_->folder)); });
    QCOMPARE(error, QString::fromUtf8("Ne peut créer le fichier ") + home_->path);
    QCOMPARE(QFileInfo(at).isDir(), obstacleIsFolder);
}

void TestResultsFile::onlyOneFolderLevelCreated() {
    // Guards against creating a whole missing path instead of failing on the missing parent.
    const QString parent = home_->dir.filePath(QStringLiteral("missing"));
    const results::ResultsFile file(parent + QStringLiteral("/Clavorine"));

    const QString error = errorOf([&] { appendFirst(file); });
    QCOMPARE(error, QString::fromUtf8("Ne peut créer le fichier ") + file.path());
    QVERIFY(!QFileInfo::exists(parent));
}

void TestResultsFile::noFolderCreatedAtTheRoot() {
    // Guards against a folder made at the root of the file system, where a home folder of "/"
    // would put it.
    const QString atRoot = QStringLiteral("/lecture-cles-test-") +
                           QFileInfo(home_->dir.path()).fileName() + QStringLiteral("-Clavorine");
    const results::ResultsFile file(atRoot);

    const QString error = errorOf([&] { appendFirst(file); });
    const bool made = QFileInfo::exists(atRoot);
    QFile::remove(file.path());
    QDir().rmdir(atRoot);
    QCOMPARE(error, QString::fromUtf8("Ne peut créer le fichier ") + file.path());
    QVERIFY(!made);
}

void TestResultsFile::heldLockEndsWithMessage() {
    // Guards against an append that waits for ever on a file another program keeps locked,
    // and against a lock that stays taken after a failed append.
    QVERIFY(QDir().mkdir(home_->folder));
    writeBytes(home_->path, header);
    QFile holder(home_->path);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    const results::ResultsFile file(home_->folder, std::chrono::milliseconds(300));

    QElapsedTimer waited;
    waited.start();
    const QString error = errorOf([&] { appendFirst(file); });
    QCOMPARE(error, QString::fromUtf8("Ne peut créer le fichier ") + home_->path);
    QVERIFY2(waited.elapsed() >= 300, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(bytesOf(home_->path), header);

    holder.close();
    appendFirst(file);
    QCOMPARE(bytesOf(home_->path), header + firstLine);
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "test_results_file.moc"
