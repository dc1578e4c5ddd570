// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace fixture;

namespace {

constexpr int nobody = 65534;

QByteArray manyLines(const QByteArray& end, int count) {
    QByteArray lines = header;
    for (int i = 0; i < count; ++i) {
        lines += firstLine.chopped(2) + end;
    }
    return lines;
}

// Adds the ACL entry `entry` to `path`; false where the file system takes none.
bool setAcl(const QString& path, const char* entry) {
#ifdef SETFACL
    return QProcess::execute(QStringLiteral(SETFACL),
                             {QStringLiteral("-m"), QString::fromLatin1(entry), path}) == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(entry);
    return false; // the row that needs it is left out
#endif
}

// Every extended attribute of `path` (ACLs included) with its value, as one comparable text.
QByteArray attributesOf(const QByteArray& path) {
    QByteArray names(4096, '\0');
    const ssize_t size = ::listxattr(path.constData(), names.data(), names.size());
    QByteArray all;
    for (const QByteArray& name : names.left(std::max<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty()) {
            continue;
        }
        QByteArray value(4096, '\0');
        const ssize_t length =
            ::getxattr(path.constData(), name.constData(), value.data(), value.size());
        all += name + '=' + value.left(std::max<ssize_t>(length, 0)).toHex() + ';';
    }
    return all;
}

// Unmounts what a test mounted, however the test ends.
struct Unmount {
    QByteArray at;
    ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
};

} // namespace

class TestResultsFaults : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void nearlyFullDisk_data();
    void nearlyFullDisk();
    void unprivileged_data();
    void unprivileged();
    void concurrentAppendsLoseNoLine();
    void killedAppendLeavesWholeLines();

  private:
    std::unique_ptr<TemporaryHome> home_;
};

void TestResultsFaults::init() {
    home_ = std::make_unique<TemporaryHome>();
    QVERIFY(home_->dir.isValid());
}

void TestResultsFaults::fullDiskKeepsOldFile_data() {
    QTest::addColumn<QByteArray>("old");

    QTest::newRow("CR LF file") << manyLines("\r\n", 200);
    QTest::newRow("LF file without a last end: its CR LF taken back too")
        << manyLines("\n", 200).chopped(1);
}

void TestResultsFaults::fullDiskKeepsOldFile() {
    // Guards against losing the earlier lines, leaving part of a line or a line end, or
    // reporting success, when the write stops short.
    QFETCH(QByteArray, old);
    QVERIFY(QDir().mkdir(home_->folder));
    writeBytes(home_->path, old);

    const HelperRun run =
        runHelper({home_->folder, QStringLiteral("A"), QStringLiteral("1"),
                   QStringLiteral("--size-limit"), QString::number(old.size() + 10)});
    QCOMPARE(run.output, QString::fromUtf8("Erreur d'écriture dans le flux"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(bytesOf(home_->path), old);
    QCOMPARE(entriesOf(home_->folder), QStringList{QString::fromUtf8("Résultats.txt")});
}

void TestResultsFaults::nearlyFullDisk_data() {
    QTest::addColumn<QByteArray>("end");

    QTest::newRow("CR LF file") << QByteArray("\r\n");
    QTest::newRow("LF file") << QByteArray("\n");
}

void TestResultsFaults::nearlyFullDisk() {
    // Guards against an append that needs room for a second copy of the file, whatever its
    // line ends: on a disk with room for the line alone it must still succeed.
    QFETCH(QByteArray, end);
    // A 512 KB file system of our own, seen by this process only, holding a 400 KB file.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        QSKIP("cannot make a private mount here (needs root)");
    }
    QVERIFY(QDir().mkdir(home_->folder));
    const Unmount unmount{QFile::encodeName(home_->folder)};
    QCOMPARE(::mount("tmpfs", unmount.at.constData(), "tmpfs", 0, "size=512k"), 0);
    const QByteArray old = manyLines(end, 3600);
    writeBytes(home_->path, old);

    const QString error = errorOf([&] { appendFirst(results::ResultsFile(home_->folder)); });
    QCOMPARE(error, QStringLiteral("<no error>"));
    QCOMPARE(bytesOf(home_->path), old + firstLine);
    QCOMPARE(entriesOf(home_->folder), QStringList{QString::fromUtf8("Résultats.txt")});
}

void TestResultsFaults::unprivileged_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file yet
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("groupShared"); // folder and file in the unprivileged user's group
    QTest::addColumn<bool>("pupilAcl");    // ACL entries give the unprivileged user rwx / rw
    QTest::addColumn<QString>("message");  // empty: the append succeeds

    const QByteArray crLf = header + firstLine;
    const QByteArray lf = crLf.chopped(2) + '\n';
    const QString open = QStringLiteral("Ne peut ouvrir le fichier ");
    const QString create = QString::fromUtf8("Ne peut créer le fichier ");

    QTest::newRow("unreadable file") << crLf << 0200 << 0755 << false << false << open;
    QTest::newRow("write-protected folder and file")
        << crLf << 0644 << 0555 << false << false << create;
    QTest::newRow("read-only file") << crLf << 0444 << 0777 << false << false << create;
    QTest::newRow("read-only LF file") << lf << 0444 << 0777 << false << false << create;
    QTest::newRow("write-protected folder, no file yet")
        << QByteArray() << 0 << 0555 << false << false << create;
    QTest::newRow("writable file in a write-protected folder")
        << crLf << 0666 << 0555 << false << false << QString();
    QTest::newRow("writable LF file in a write-protected folder")
        << lf << 0666 << 0555 << false << false << QString();
    QTest::newRow("group-shared folder") << crLf << 0664 << 02775 << true << false << QString();
    QTest::newRow("group-shared folder, LF file")
        << lf << 0664 << 02775 << true << false << QString();
    QTest::newRow("folder without read permission")
        << crLf << 0666 << 0333 << false << false << QString();
    QTest::newRow("folder without read permission, no file yet")
        << QByteArray() << 0 << 0333 << false << false << QString();
#ifdef SETFACL
    QTest::newRow("teacher's 600 file, ACL for the pupil")
        << lf << 0600 << 0755 << false << true << QString();
#endif
}

void TestResultsFaults::unprivileged() {
    // Guards against a silent success, the wrong message or a changed file when the user may
    // not read or write the file or its folder, and against an append that fails where the
    // user may write the file, or changes its inode, owner, group, mode, ACL or earlier bytes.
    QFETCH(QByteArray, before);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(bool, groupShared);
    QFETCH(bool, pupilAcl);
    QFETCH(QString, message);
    const QByteArray folder = QFile::encodeName(home_->folder);
    const QByteArray file = QFile::encodeName(home_->path);
    QVERIFY(QDir().mkdir(home_->folder));
    if (!before.isNull()) {
        writeBytes(home_->path, before);
        QCOMPARE(::chmod(file.constData(), static_cast<mode_t>(fileMode)), 0);
    }
    if (groupShared && (::chown(folder.constData(), 0, nobody) != 0 ||
                        ::chown(file.constData(), 0, nobody) != 0)) {
        QSKIP("only root can share a folder with another group");
    }
    QCOMPARE(::chmod(QFile::encodeName(home_->dir.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(folder.constData(), static_cast<mode_t>(folderMode)), 0);
    if (pupilAcl &&
        (!setAcl(home_->folder, "u:nobody:rwx") || !setAcl(home_->path, "u:nobody:rw"))) {
        QSKIP("this file system takes no ACL");
    }
    const struct stat old = statOf(home_->path);
    const QByteArray oldAttributes = attributesOf(file);

    const HelperRun run = runHelper({home_->folder, QStringLiteral("A"), QStringLiteral("1"),
                                     QStringLiteral("--unprivileged")});
    if (run.exitCode == 77) {
        QSKIP(qPrintable(QStringLiteral("cannot switch to an unprivileged user: ") + run.output));
    }
    const struct stat now = statOf(home_->path);
    const QByteArray nowAttributes = attributesOf(file);
    ::chmod(folder.constData(), 0755);
    if (!message.isEmpty()) {
        QCOMPARE(run.output, message + home_->path);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(now.st_ino, old.st_ino);
        QCOMPARE(QFileInfo::exists(home_->path), !before.isNull());
        if (!before.isNull()) {
            ::chmod(file.constData(), 0644);
            QCOMPARE(bytesOf(home_->path), before);
        }
        return;
    }
    QCOMPARE(run.output, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(bytesOf(home_->path), (before.isNull() ? header : before) + helperLine("A0"));
    QCOMPARE(entriesOf(home_->folder), QStringList{QString::fromUtf8("Résultats.txt")});
    if (!before.isNull()) {
        QCOMPARE(now.st_ino, old.st_ino);
        QCOMPARE(now.st_uid, old.st_uid);
        QCOMPARE(now.st_gid, old.st_gid);
        QCOMPARE(now.st_mode, old.st_mode);
        QCOMPARE(nowAttributes, oldAttributes);
    }
}

void TestResultsFaults::concurrentAppendsLoseNoLine() {
    // Guards against two programs appending at once, each writing from a stale read, or both
    // making the file and its header.
    constexpr int perProcess = 100;
    QProcess a;
    QProcess b;
    a.start(QStringLiteral(APPEND_HELPER),
            {home_->folder, QStringLiteral("A"), QString::number(perProcess)});
    b.start(QStringLiteral(APPEND_HELPER),
            {home_->folder, QStringLiteral("B"), QString::number(perProcess)});
    QVERIFY(a.waitForFinished(30'000) && b.waitForFinished(30'000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    QList<QByteArray> lines = bytesOf(home_->path).split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 1 + 2 * perProcess);
    QCOMPARE(lines.takeFirst() + '\n', header);
    QSet<QByteArray> seen;
    for (const QByteArray& line : lines) {
        seen.insert(line + '\n');
    }
    for (const char* tag : {"A", "B"}) {
        for (int i = 0; i < perProcess; ++i) {
            const QByteArray line = helperLine(QByteArray(tag) + QByteArray::number(i));
            QVERIFY2(seen.contains(line), line.constData());
        }
    }
}

void TestResultsFaults::killedAppendLeavesWholeLines() {
    // Guards against a kill during an append in place leaving part of a line, a line twice,
    // or a damaged file: each kill leaves the old file, or the old file and the whole line.
    constexpr int rounds = 120;
    QVERIFY(QDir().mkdir(home_->folder));
    writeBytes(home_->path, manyLines("\r\n", 20'000));
    // Round 0 is not killed: it measures how long an append takes in this build, from the go
    // to the helper's "done", and the kills are spread over that span.
    qint64 spanUs = 0;
    int appended = 0;
    for (int round = 0; round <= rounds; ++round) {
        const QByteArray old = bytesOf(home_->path);
        const QByteArray tag = "K" + QByteArray::number(round) + '-';
        QProcess helper;
        helper.start(QStringLiteral(APPEND_HELPER),
                     {home_->folder, QString::fromLatin1(tag), QStringLiteral("1"),
                      QStringLiteral("--wait-for-go")});
        QVERIFY(helper.waitForReadyRead(10'000));
        QCOMPARE(helper.readLine(), QByteArray("ready\n"));
        QElapsedTimer sinceGo;
        sinceGo.start();
        helper.write("go\n");
        QVERIFY(helper.waitForBytesWritten(10'000));
        if (round == 0) {
            QVERIFY(helper.waitForReadyRead(10'000));
            spanUs = sinceGo.nsecsElapsed() / 1000;
            QCOMPARE(helper.readLine(), QByteArray("done\n"));
            QVERIFY(helper.waitForFinished(10'000));
        } else {
            const qint64 killAtUs = QRandomGenerator::global()->bounded(spanUs);
            ::usleep(static_cast<useconds_t>(
                std::max<qint64>(0, killAtUs - sinceGo.nsecsElapsed() / 1000)));
            ::kill(static_cast<pid_t>(helper.processId()), SIGKILL);
            QVERIFY(helper.waitForFinished(10'000));
        }

        const QByteArray now = bytesOf(home_->path);
        const QByteArray withLine = old + helperLine(tag + '0');
        QVERIFY2(now == old || now == withLine, qPrintable(QStringLiteral("round %1").arg(round)));
        appended += round > 0 && now == withLine ? 1 : 0;
    }
    qInfo("%d of %d killed appends had written their line", appended, rounds);
    QVERIFY2(appended > 0 && appended < rounds, "the kills did not land both before and after");
    QCOMPARE(entriesOf(home_->folder), QStringList{QString::fromUtf8("Résultats.txt")});
}

QTEST_GUILESS_MAIN(TestResultsFaults)
#include "test_results_faults.moc"
