// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inotifywatch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Set in the copy of this test that runs in a user namespace of its own, with low limits.
constexpr char limitedRun[] = "INOTIFY_LIMITED_RUN";

void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    QVERIFY(file.open(mode));
    QCOMPARE(file.write(bytes), bytes.size());
}

void rename(const QString& from, const QString& to) {
    QCOMPARE(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()),
             0);
}

// Seconds to add `count` files of `folder` to a new watcher, the best of three tries.
double secondsToAdd(const QTemporaryDir& folder, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths << folder.filePath(QStringLiteral("f%1.txt").arg(i));
    }
    double best = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        bilan::InotifyWatcher watcher;
        QElapsedTimer timer;
        timer.start();
        const QStringList failed = watcher.addPaths(paths);
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!failed.isEmpty() || watcher.paths().size() != count) {
            return -1;
        }
    }
    return best;
}

} // namespace

class TestBilanInotifyWatch : public QObject {
    Q_OBJECT
  private slots:
    void changes_data();
    void changes();
    void overflow();
    void linear();
    void limits_data();
    void limits();
};

void TestBilanInotifyWatch::changes_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("fileSeen");
    QTest::addColumn<bool>("folderSeen");
    QTest::addColumn<bool>("stillWatched"); // a line appended after it is seen too

    QTest::newRow("nothing") << "nothing" << false << false << true;
    QTest::newRow("a line appended") << "append" << true << false << true;
    QTest::newRow("replaced by rename") << "rename" << true << true << true;
    QTest::newRow("replaced by rename, the old one held open") << "held" << true << true << true;
    QTest::newRow("removed") << "remove" << true << true << false;
    QTest::newRow("another file created") << "create" << false << true << true;
}

// Guards against a watcher that misses the drill's lines, misses a file renamed over the
// watched one (even while something keeps the old one open), keeps watching the old file
// after that, or reports changes that did not happen.
void TestBilanInotifyWatch::changes() {
    QFETCH(QString, change);
    QFETCH(bool, fileSeen);
    QFETCH(bool, folderSeen);
    QFETCH(bool, stillWatched);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poste.txt"));
    const QString fresh = folder.filePath(QStringLiteral("poste.new"));
    write(path, "Justes: 20\r\n", QIODevice::WriteOnly);
    bilan::InotifyWatcher watcher;
    QVERIFY(watcher.addPaths({path, folder.path()}).isEmpty());
    QSignalSpy files(&watcher, &bilan::InotifyWatcher::fileChanged);
    QSignalSpy folders(&watcher, &bilan::InotifyWatcher::directoryChanged);

    QFile held(path);
    if (change == QStringLiteral("append")) {
        write(path, "Justes: 8\r\n", QIODevice::Append);
    } else if (change == QStringLiteral("rename") || change == QStringLiteral("held")) {
        if (change == QStringLiteral("held")) {
            QVERIFY(held.open(QIODevice::ReadOnly));
        }
        write(fresh, "Justes: 27\r\n", QIODevice::WriteOnly);
        rename(fresh, path);
    } else if (change == QStringLiteral("remove")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QStringLiteral("create")) {
        write(folder.filePath(QStringLiteral("autre.txt")), "x", QIODevice::WriteOnly);
    }
    QTest::qWait(200);
    QCOMPARE(!files.isEmpty(), fileSeen);
    QCOMPARE(!folders.isEmpty(), folderSeen);
    for (const QList<QVariant>& signal : std::as_const(files)) {
        QCOMPARE(signal.at(0).toString(), path);
    }
    for (const QList<QVariant>& signal : std::as_const(folders)) {
        QCOMPARE(signal.at(0).toString(), folder.path());
    }

    files.clear();
    if (stillWatched) {
        write(path, "Justes: 9\r\n", QIODevice::Append);
        QTRY_VERIFY_WITH_TIMEOUT(!files.isEmpty(), 1000);
        QCOMPARE(files.at(0).at(0).toString(), path);
        QCOMPARE(watcher.paths().size(), 2);
    } else {
        QCOMPARE(watcher.paths(), QStringList{folder.path()});
    }
}

// Guards against a watcher that loses changes when the kernel's queue of events overflows:
// then every path may have changed, the untouched one too.
void TestBilanInotifyWatch::overflow() {
    QTemporaryDir folder;
    const QStringList paths{folder.filePath(QStringLiteral("a.txt")),
                            folder.filePath(QStringLiteral("b.txt")),
                            folder.filePath(QStringLiteral("calme.txt"))};
    for (const QString& path : paths) {
        write(path, "x", QIODevice::WriteOnly);
    }
    bilan::InotifyWatcher watcher;
    QVERIFY(watcher.addPaths(paths).isEmpty());
    QSignalSpy files(&watcher, &bilan::InotifyWatcher::fileChanged);

    // Events alike in a row are merged: writes to two files in turn are not. The events
    // are queued while the event loop does not run, twice as many as the queue holds.
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    QVERIFY(limit.open(QIODevice::ReadOnly));
    const int writes = 2 * limit.readAll().trimmed().toInt() + 1000;
    const int a = ::open(QFile::encodeName(paths[0]).constData(), O_WRONLY | O_APPEND);
    const int b = ::open(QFile::encodeName(paths[1]).constData(), O_WRONLY | O_APPEND);
    QVERIFY(a >= 0 && b >= 0);
    for (int i = 0; i < writes; ++i) {
        QCOMPARE(::write(i % 2 == 0 ? a : b, "y", 1), 1);
    }
    ::close(a);
    ::close(b);
    QTRY_COMPARE_WITH_TIMEOUT(files.size(), 3, 1000);
    QStringList seen;
    for (const QList<QVariant>& signal : std::as_const(files)) {
        seen << signal.at(0).toString();
    }
    seen.sort();
    QCOMPARE(seen, paths);

    files.clear();
    write(paths[2], "z", QIODevice::Append); // still watched after the overflow
    QTRY_COMPARE_WITH_TIMEOUT(files.size(), 1, 1000);
}

// Guards against adding paths in a time that grows faster than their number, as a list
// searched for each path added does: a school's 10,000 files then take minutes.
void TestBilanInotifyWatch::linear() {
    constexpr int few = 500;
    constexpr int many = 2000;
    QTemporaryDir folder;
    for (int i = 0; i < many; ++i) {
        write(folder.filePath(QStringLiteral("f%1.txt").arg(i)), "x", QIODevice::WriteOnly);
    }
    const double fewSeconds = secondsToAdd(folder, few);
    const double manySeconds = secondsToAdd(folder, many);
    QVERIFY(fewSeconds > 0 && manySeconds > 0);
    // Four times the paths: four times the time when linear, sixteen when quadratic. Twice
    // that for a loaded machine's noise.
    QVERIFY2(manySeconds < 8 * fewSeconds + 0.01,
             qPrintable(QStringLiteral("%1 paths in %2 s, %3 in %4 s")
                            .arg(few)
                            .arg(fewSeconds)
                            .arg(many)
                            .arg(manySeconds)));
}

void TestBilanInotifyWatch::limits_data() {
    QTest::addColumn<QString>("limit"); // under /proc/sys/user
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("polled"); // of 10 files and their folder
    QTest::addColumn<QString>("told");

    QTest::newRow("watches used up")
        << "max_inotify_watches" << 4 << 7 << "fs.inotify.max_user_watches";
    QTest::newRow("no instance left") << "max_inotify_instances" << 0 << 11 << "instance inotify";
}

// Guards against a crash, a file left unwatched or a flood of messages when the system's
// inotify watches or instances run out: the paths beyond are polled, and that is said once.
void TestBilanInotifyWatch::limits() {
    QFETCH(QString, limit);
    QFETCH(int, value);
    QFETCH(int, polled);
    QFETCH(QString, told);

    if (!qEnvironmentVariableIsSet(limitedRun)) {
        // This test again, in a user namespace of its own whose limits it may lower.
        if (QProcess::execute(QStringLiteral(UNSHARE),
                              {QStringLiteral("-Ur"), QStringLiteral("true")}) != 0) {
            QSKIP("no user namespace to lower the limits in");
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(limitedRun), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        const QString script =
            QStringLiteral("echo %1 > /proc/sys/user/%2 && exec \"$0\" limits:\"$1\"")
                .arg(value)
                .arg(limit);
        child.start(QStringLiteral(UNSHARE),
                    {QStringLiteral("-Ur"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                     QCoreApplication::applicationFilePath(),
                     QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output + errors));
        QCOMPARE(errors.count(QStringLiteral("lecture-cles-bilan : ")), 1);
        QVERIFY2(errors.contains(told), qPrintable(errors));
        return;
    }

    QTemporaryDir folder;
    QStringList paths{folder.path()};
    for (int i = 0; i < 10; ++i) {
        paths << folder.filePath(QStringLiteral("f%1.txt").arg(i));
        write(paths.back(), "x", QIODevice::WriteOnly);
    }
    bilan::InotifyWatcher watcher;
    QVERIFY(watcher.addPaths(paths).isEmpty());
    QCOMPARE(watcher.paths().size(), paths.size());
    QCOMPARE(watcher.polledPaths().size(), polled);

    // A polled file and the polled folder still tell their changes.
    QSignalSpy files(&watcher, &bilan::InotifyWatcher::fileChanged);
    QSignalSpy folders(&watcher, &bilan::InotifyWatcher::directoryChanged);
    write(paths.back(), "y", QIODevice::Append);
    if (polled == paths.size()) {
        write(folder.filePath(QStringLiteral("nouveau.txt")), "x", QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(!folders.isEmpty(), 2 * bilan::pollInterval + 500);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!files.isEmpty(), 2 * bilan::pollInterval + 500);
    QCOMPARE(files.at(0).at(0).toString(), paths.back());
}

QTEST_GUILESS_MAIN(TestBilanInotifyWatch)
#include "test_bilan_inotifywatch.moc"
