// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pollingwatch.h"
#include "sourceset.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The watcher alone polls ten times as often as the real one: what is checked is what a poll
// tells, not how long it waits.
constexpr int testInterval = bilan::pollInterval / 10;
// A poll, and much more for the FUSE layer and a loaded machine.
constexpr int reportedWithin = 2000;
// A poll of the real interval through a whole set of files, and a little more.
constexpr int realPollReported = bilan::pollInterval + 500;

void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    QVERIFY(file.open(mode));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A new file of the same size and modification time renamed over `path`.
void replaceSameSize(const QString& path) {
    const QString fresh = path + QStringLiteral(".new");
    write(fresh, QByteArray("Justes: 27\r\n"), QIODevice::WriteOnly);
    struct stat old {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &old), 0);
    const timespec times[2] = {old.st_atim, old.st_mtim};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(fresh).constData(), times, 0), 0);
    QCOMPARE(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()),
             0);
}

} // namespace

class TestBilanPollingWatch : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void detector();
    void poll_data();
    void poll();
    void classOnFuse();

  private:
    QTemporaryDir root_;
    QString below_;
    QString mount_;
    bool mounted_ = false;
};

void TestBilanPollingWatch::initTestCase() {
    if (geteuid() != 0 || access("/dev/fuse", R_OK | W_OK) != 0) {
        QSKIP("mounting a FUSE file system with bindfs needs root and /dev/fuse");
    }
    below_ = root_.filePath(QStringLiteral("dessous"));
    mount_ = root_.filePath(QStringLiteral("montage"));
    QVERIFY(QDir().mkpath(below_) && QDir().mkpath(mount_));
    QCOMPARE(QProcess::execute(QStringLiteral(BINDFS), {below_, mount_}), 0);
    mounted_ = true;
}

void TestBilanPollingWatch::cleanupTestCase() {
    if (mounted_) {
        QCOMPARE(QProcess::execute(QStringLiteral("umount"), {mount_}), 0);
    }
}

// Guards against a file on FUSE left to inotify, which never hears of changes made below it,
// or a local file polled for nothing.
void TestBilanPollingWatch::detector() {
    write(below_ + QStringLiteral("/a.txt"), "x", QIODevice::WriteOnly);
    QVERIFY(bilan::needsPolling(mount_ + QStringLiteral("/a.txt")));
    QVERIFY(bilan::needsPolling(mount_ + QStringLiteral("/pas/encore/la.txt")));
    QVERIFY(!bilan::needsPolling(below_ + QStringLiteral("/a.txt")));
}

void TestBilanPollingWatch::poll_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("reported");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a line appended") << "append" << true;
    QTest::newRow("replaced by rename, same size and time") << "rename" << true;
    QTest::newRow("removed") << "remove" << true;
    QTest::newRow("created") << "create" << true;
}

// Guards against a live view on a network or FUSE home that never sees the drill's new lines,
// misses a file replaced whole, or reloads on every poll though nothing changed.
void TestBilanPollingWatch::poll() {
    QFETCH(QString, change);
    QFETCH(bool, reported);
    const QString name = QStringLiteral("/%1.txt").arg(change);
    if (change != QStringLiteral("create")) {
        write(below_ + name, QByteArray("Justes: 20\r\n"), QIODevice::WriteOnly);
    }
    bilan::PollingWatcher watcher(nullptr, testInterval);
    watcher.addPath(mount_ + name);
    QSignalSpy spy(&watcher, &bilan::PollingWatcher::fileChanged);
    QTest::qWait(100); // not within the same second as the first look, for coarse clocks

    if (change == QStringLiteral("append")) {
        write(below_ + name, QByteArray("Justes: 8\r\n"), QIODevice::Append);
    } else if (change == QStringLiteral("rename")) {
        replaceSameSize(below_ + name);
    } else if (change == QStringLiteral("remove")) {
        QVERIFY(QFile::remove(below_ + name));
    } else if (change == QStringLiteral("create")) {
        write(below_ + name, QByteArray("Justes: 20\r\n"), QIODevice::WriteOnly);
    }
    if (reported) {
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, reportedWithin);
        QCOMPARE(spy.at(0).at(0).toString(), mount_ + name);
    }
    QTest::qWait(5 * testInterval);
    QCOMPARE(spy.count(), reported ? 1 : 0); // once, not on every poll after
}

// Guards against a class on a network or FUSE home whose new lines, or new pupils, never show
// in the live view.
void TestBilanPollingWatch::classOnFuse() {
    const QByteArray header = results::toWindows1252(QString::fromUtf8("Résultat des tests\r\n"));
    const QByteArray line = results::toWindows1252(QString::fromUtf8(
        "14/12/2024 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 1, Justes: 8, "
        "Fausses: 0, Note: 20\r\n"));
    QVERIFY(QDir().mkpath(below_ + QStringLiteral("/6B")));
    write(below_ + QString::fromUtf8("/6B/Léa.txt"), header + line, QIODevice::WriteOnly);
    bilan::SourceSet set(QLocale(QLocale::French, QLocale::France));
    set.add(QStringList{mount_ + QStringLiteral("/6B")});
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{1});
    QTest::qWait(100);

    write(below_ + QString::fromUtf8("/6B/Léa.txt"), line, QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(set.snapshot()->tallyCount(), std::size_t{2}, realPollReported + 500);
    write(below_ + QStringLiteral("/6B/Tom.txt"), header + line, QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(set.snapshot()->pupils.size(), 2, realPollReported + 1000);
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{3});
}

QTEST_GUILESS_MAIN(TestBilanPollingWatch)
#include "test_bilan_pollingwatch.moc"
