// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot.h"
#include "source.h"
#include "sourceset.h"
#include "summary.h"
#include "windows1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const QLocale french(QLocale::French, QLocale::France);

QByteArray line(int minute, int justes = 8) {
    return results::toWindows1252(
        QStringLiteral("14/12/2024 16:%1:00 Lecture de clés en clé de SOL Facile , Questions: 1, "
                       "Justes: %2, Fausses: 0, Note: 20\r\n")
            .arg(minute, 2, 10, QLatin1Char('0'))
            .arg(justes));
}

const QByteArray header = results::toWindows1252(QString::fromUtf8("Résultat des tests\r\n"));

void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    QVERIFY(file.open(mode));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Replaced whole as the drill does it now and then: a new file renamed over the old one.
void replace(const QString& path, const QByteArray& bytes) {
    const QString fresh = path + QStringLiteral(".new");
    write(fresh, bytes, QIODevice::WriteOnly);
    QVERIFY(std::rename(QFile::encodeName(fresh).constData(),
                        QFile::encodeName(path).constData()) == 0);
}

// "minute:line" for each tally, then "?line" for each line left unread.
QString seen(const bilan::SourceReading& reading) {
    QStringList parts;
    for (std::size_t i = 0; i < reading.tallies.size(); ++i) {
        const bilan::Tally& t = reading.tallies[i];
        parts << QStringLiteral("%1:%2").arg(t.secondes / 60 % 60).arg(t.ligne);
    }
    for (const bilan::UnreadLine& u : *reading.unread) {
        parts << QStringLiteral("?%1").arg(u.ligne);
    }
    return parts.join(u' ');
}

QString seen(const bilan::SourceSet& set) {
    return seen(*set.snapshot()->sources.at(0));
}

std::int64_t justes(const bilan::Snapshot& snapshot) {
    bilan::Totals totals;
    for (const bilan::TallyRef ref : snapshot.all()) {
        totals.add(snapshot[ref]);
    }
    return totals.justes;
}

int inotifyInstances() {
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        count += QFile::symLinkTarget(fds.filePath(fd)).endsWith(QStringLiteral("inotify"));
    }
    return count;
}

} // namespace

class TestBilanReload : public QObject {
    Q_OBJECT
  private slots:
    void reload();
    void missingThenCreated();
    void replacedSameSize();
    void editedInPlace();
    void steadyAppends();
    void reachedTwice();
    void oneWatcher();
    void longLines_data();
    void longLines();
};

// Guards against a view that misses, doubles or misnumbers a line the drill adds while it is
// open, whether the drill appends in place, in two writes, or renames a new file over the old.
void TestBilanReload::reload() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8("Résultats.txt"));
    write(path, header + line(1), QIODevice::WriteOnly);
    bilan::SourceSet set(french);
    set.add({path});
    QCOMPARE(seen(set), QStringLiteral("1:2"));

    write(path, line(2), QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(seen(set), QStringLiteral("1:2 2:3"), 1000);

    // A line caught half written is neither a tally nor unread yet, and is read once whole.
    write(path, line(3).left(40), QIODevice::Append);
    QTest::qWait(400); // past the watch's delay: the half line has been seen
    QCOMPARE(seen(set), QStringLiteral("1:2 2:3"));
    QCOMPARE(set.snapshot()->unreadCount(), 0);
    write(path, line(3).mid(40), QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(seen(set), QStringLiteral("1:2 2:3 3:4"), 1000);

    replace(path, header + line(1) + line(2) + line(3) + line(4));
    QTRY_COMPARE_WITH_TIMEOUT(seen(set), QStringLiteral("1:2 2:3 3:4 4:5"), 1000);
    write(path, line(5), QIODevice::Append); // the renamed file is watched too
    QTRY_COMPARE_WITH_TIMEOUT(seen(set), QStringLiteral("1:2 2:3 3:4 4:5 5:6"), 1000);

    // Earlier lines changed: everything is read again.
    replace(path, header + line(7) + line(8));
    QTRY_COMPARE_WITH_TIMEOUT(seen(set), QStringLiteral("7:2 8:3"), 1000);
}

// Guards against a view that stays empty after the drill writes its first results.
void TestBilanReload::missingThenCreated() {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Clavorine"));
    const QString path = folder + QString::fromUtf8("/Résultats.txt");
    bilan::SourceSet set(french);
    set.add({path});
    QCOMPARE(set.snapshot()->sources.at(0)->state, bilan::FileState::Missing);

    QVERIFY(QDir().mkdir(folder));
    write(path, header + line(1), QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(seen(set), QStringLiteral("1:2"), 1000);
    QCOMPARE(set.snapshot()->sources.at(0)->state, bilan::FileState::Read);
}

// Guards against stale totals when a file is replaced by one of the same size whose early
// line changed: the bytes just before the last offset are the same, the inode is not.
void TestBilanReload::replacedSameSize() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poste.txt"));
    write(path, header + line(1, 20) + line(2) + line(3), QIODevice::WriteOnly);
    bilan::SourceSet set(french);
    set.add({path});
    QCOMPARE(justes(*set.snapshot()), 20 + 8 + 8);

    replace(path, header + line(1, 27) + line(2) + line(3));
    QTRY_COMPARE_WITH_TIMEOUT(justes(*set.snapshot()), 27 + 8 + 8, 1000);
}

// Guards against an earlier line changed in place, with a line appended in the same write, taken
// for lines added only: the view would keep the old line where a fresh read gives the new one.
void TestBilanReload::editedInPlace() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poste.txt"));
    write(path, header + line(1, 20) + line(2) + line(3), QIODevice::WriteOnly);
    bilan::Source source(path, 0, french);
    QVERIFY(source.load());

    write(path, header + line(1, 27) + line(2) + line(3) + line(4), QIODevice::WriteOnly);
    QVERIFY(source.load());
    bilan::Source fresh(path, 0, french);
    QVERIFY(fresh.load());
    QCOMPARE(seen(*source.reading()), seen(*fresh.reading()));
    QCOMPARE(source.reading()->tallies[0].justes, 27);
}

// Guards against a view that waits for the writes to stop before it reads: a settle timer
// restarted by every change never fires while a line comes every 30 ms.
void TestBilanReload::steadyAppends() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poste.txt"));
    write(path, header, QIODevice::WriteOnly);
    bilan::SourceSet set(french);
    set.add({path});

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> writtenAt; // when each line was appended
    qint64 worstDelay = 0;         // between a line's write and its first showing
    std::size_t counted = 0;
    QTimer appender;
    appender.setInterval(30);
    connect(&appender, &QTimer::timeout, [&] {
        write(path, line(static_cast<int>(writtenAt.size() % 60)), QIODevice::Append);
        writtenAt.push_back(clock.elapsed());
    });
    connect(&set, &bilan::SourceSet::changed, [&] {
        const std::size_t shown = set.snapshot()->tallyCount();
        for (; counted < shown && counted < writtenAt.size(); ++counted) {
            worstDelay = std::max(worstDelay, clock.elapsed() - writtenAt[counted]);
        }
    });
    appender.start();
    QTest::qWait(5000);
    appender.stop();
    const std::size_t written = writtenAt.size();
    // Every line written until one second before the end shows by the end.
    const auto due = std::count_if(writtenAt.begin(), writtenAt.end(),
                                   [&](qint64 at) { return at < clock.elapsed() - 1000; });
    QVERIFY2(set.snapshot()->tallyCount() >= static_cast<std::size_t>(due),
             qPrintable(
                 QStringLiteral("%1 shown of %2 due").arg(set.snapshot()->tallyCount()).arg(due)));
    QTRY_COMPARE_WITH_TIMEOUT(set.snapshot()->tallyCount(), written, 1000);
    QVERIFY2(worstDelay < 1000, qPrintable(QString::number(worstDelay)));
}

// Guards against totals doubled by a file reached a second time through a linked folder.
void TestBilanReload::reachedTwice() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("2024")));
    QVERIFY(QFile::link(QStringLiteral("2024"), folder.filePath(QStringLiteral("courant"))));
    write(folder.filePath(QStringLiteral("2024/R.txt")), header + line(1) + line(2),
          QIODevice::WriteOnly);
    bilan::SourceSet set(french);
    set.add({folder.filePath(QStringLiteral("2024/R.txt")),
             folder.filePath(QStringLiteral("courant/R.txt")),
             folder.filePath(QStringLiteral("2024/../2024/R.txt"))});
    QCOMPARE(set.snapshot()->sources.size(), std::size_t{1});
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{2});
    QCOMPARE(set.snapshot()->duplicates, 2);
}

// Guards against one inotify instance per file, which takes all of the user's at 128 files.
void TestBilanReload::oneWatcher() {
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        paths << folder.filePath(QStringLiteral("poste%1.txt").arg(i));
        write(paths.back(), header + line(1), QIODevice::WriteOnly);
    }
    bilan::SourceSet set(french);
    set.add(paths);
    QCOMPARE(set.snapshot()->tallyCount(), std::size_t{200});
    QVERIFY2(inotifyInstances() <= 1, qPrintable(QString::number(inotifyInstances())));
    write(paths[150], line(2), QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(set.snapshot()->tallyCount(), std::size_t{201}, 1000);
}

void TestBilanReload::longLines_data() {
    QTest::addColumn<QList<QByteArray>>("pieces"); // written one after the other, read after each
    QTest::addColumn<QString>("expected");

    const QByteArray longLine(100 * 1024, 'x');
    const QByteArray nul(10 << 20, '\0');
    QTest::newRow("between two tallies")
        << QList<QByteArray>{header + line(1) + longLine + "\r\n" + line(2)} << "1:2 2:4 ?3";
    QTest::newRow("its end written later")
        << QList<QByteArray>{header + line(1) + longLine, longLine + "\r\n" + line(2)}
        << "1:2 2:4 ?3";
    QTest::newRow("its CR and LF written apart")
        << QList<QByteArray>{header + longLine + "\r", "\n" + line(2)} << "2:3 ?2";
    QTest::newRow("NUL bytes without an end") << QList<QByteArray>{header + nul} << "?2";
    QTest::newRow("NUL bytes, then a tally")
        << QList<QByteArray>{header + nul, nul + "\n" + line(4)} << "4:3 ?2";
}

// Guards against a line longer than any tally that is kept whole in memory, read again at
// every change, or counted as more than one line.
void TestBilanReload::longLines() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QString, expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poste.txt"));
    bilan::Source source(path, 0, french);
    for (const QByteArray& piece : pieces) {
        write(path, piece, QIODevice::Append);
        QVERIFY(source.load());
    }
    QCOMPARE(seen(*source.reading()), expected);
    QCOMPARE(source.reading()->unreadCount, static_cast<int>(source.reading()->unread->size()));
}

QTEST_GUILESS_MAIN(TestBilanReload)
#include "test_bilan_reload.moc"
