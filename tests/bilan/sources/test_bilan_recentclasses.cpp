// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentclasses.h"
#include "settingsfile.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

constexpr int manyClasses = 2'000'000;

void write(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeFile(path, bytes));
}

} // namespace

class TestBilanRecentClasses : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void shortList();
    void hugeSettings_data();
    void hugeSettings();
    void olderSettingsTakenOver();
    void onePathPerClass();
    void pipesInstead_data();
    void pipesInstead();

  private:
    QTemporaryDir home_;
    QString classes_; // a folder holding class folders
};

void TestBilanRecentClasses::initTestCase() {
    QVERIFY(home_.isValid());
    // Set once: Qt finds its settings' folder at their first use.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    QCoreApplication::setOrganizationName(QStringLiteral("lecture-cles"));
    QCoreApplication::setApplicationName(QStringLiteral("lecture-cles-bilan"));
    classes_ = home_.filePath(QStringLiteral("classes"));
}

// Each case from no settings at all.
void TestBilanRecentClasses::init() {
    QVERIFY(QDir(home_.filePath(QStringLiteral("config"))).removeRecursively());
    for (int i = 0; i < 12; ++i) {
        QVERIFY(QDir().mkpath(classes_ + QStringLiteral("/%1").arg(i)));
    }
}

// Guards against a list that grows with every class opened, keeps a class twice, forgets the
// newest or lists a class gone from the disk.
void TestBilanRecentClasses::shortList() {
    for (int i = 0; i < 12; ++i) {
        bilan::rememberClass(classes_ + QStringLiteral("/%1").arg(i));
    }
    bilan::rememberClass(classes_ + QStringLiteral("/9"));
    QVERIFY(QDir(classes_ + QStringLiteral("/10")).removeRecursively());
    QStringList expected;
    for (const int i : {9, 11, 8, 7, 6, 5, 4}) {
        expected << classes_ + QStringLiteral("/%1").arg(i);
    }
    QCOMPARE(bilan::recentClasses(), expected);
    QCOMPARE(bilan::lastClass(), expected.front());
}

void TestBilanRecentClasses::hugeSettings_data() {
    QTest::addColumn<bool>("ownList"); // the list in its own file, else in Qt's settings

    QTest::newRow("an older version's settings") << false;
    QTest::newRow("the list's own file") << true;
}

// Guards against a window that waits seconds for its settings: a list of 2 million classes
// (43 MB) that an older version let grow, read whole and each path looked up on the disk.
void TestBilanRecentClasses::hugeSettings() {
    QFETCH(bool, ownList);
    const QString last = classes_ + QStringLiteral("/0");
    QByteArray list;
    list.reserve(manyClasses * 24);
    for (int i = 0; i < manyClasses; ++i) {
        list += QFile::encodeName(i == 0 ? last : QStringLiteral("/nulle/part/%1").arg(i)) +
                (ownList ? "\n" : ", ");
    }
    if (ownList) {
        write(bilan::settingsFolder() + QStringLiteral("/lecture-cles-bilan-classes"), list);
    } else {
        write(bilan::settingsFilePath(), "[classes]\nrecent=" + list.chopped(2) + '\n');
    }
    QElapsedTimer clock;
    clock.start();
    const QString reopened = bilan::lastClass();
    const QStringList menu = bilan::recentClasses();
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 300, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QCOMPARE(menu.size() <= bilan::maxRecentClasses, true);
    // The settings not read cannot say which class came last; the list's own file can.
    QCOMPARE(reopened, ownList ? last : QString());
    bilan::rememberClass(classes_ + QStringLiteral("/1"));
    QCOMPARE(bilan::lastClass(), classes_ + QStringLiteral("/1"));
}

// Guards against the classes an older version remembered among its settings lost at the
// first launch of this one.
void TestBilanRecentClasses::olderSettingsTakenOver() {
    QStringList older;
    for (int i = 0; i < 10; ++i) {
        older << classes_ + QStringLiteral("/%1").arg(i);
    }
    QSettings().setValue(QStringLiteral("classes/recent"), older);
    QSettings().sync();
    QCOMPARE(bilan::recentClasses(), older.mid(0, bilan::maxRecentClasses));
    bilan::rememberClass(classes_ + QStringLiteral("/11"));
    QCOMPARE(bilan::recentClasses(),
             QStringList{classes_ + QStringLiteral("/11")} + older.mid(0, 7));
}

// Guards against a class listed twice because an older version kept the paths as given: by a
// link, or with "..".
void TestBilanRecentClasses::onePathPerClass() {
    const QString link = home_.filePath(QStringLiteral("lien"));
    QFile::remove(link);
    QVERIFY(QFile::link(classes_, link));
    const QString three = QFileInfo(classes_ + QStringLiteral("/3")).canonicalFilePath();
    write(bilan::settingsFolder() + QStringLiteral("/lecture-cles-bilan-classes"),
          QFile::encodeName(classes_ + QStringLiteral("/3\n") + link + QStringLiteral("/3\n") +
                            classes_ + QStringLiteral("/4/../3\n") + classes_ +
                            QStringLiteral("/4\n")));
    QCOMPARE(bilan::recentClasses(),
             (QStringList{three, QFileInfo(classes_ + QStringLiteral("/4")).canonicalFilePath()}));
    bilan::rememberClass(link + QStringLiteral("/4"));
    QCOMPARE(bilan::recentClasses().front(),
             QFileInfo(classes_ + QStringLiteral("/4")).canonicalFilePath());
    QCOMPARE(bilan::recentClasses().size(), 2);
}

void TestBilanRecentClasses::pipesInstead_data() {
    QTest::addColumn<bool>("ownList"); // a pipe at the list's own file, else at Qt's settings

    QTest::newRow("the list's own file") << true;
    QTest::newRow("Qt's settings") << false;
}

// Guards against a window that never opens because a pipe nobody writes to stands where its
// settings are read.
void TestBilanRecentClasses::pipesInstead() {
    QFETCH(bool, ownList);
    const QString path =
        ownList ? bilan::settingsFolder() + QStringLiteral("/lecture-cles-bilan-classes")
                : bilan::settingsFilePath();
    QVERIFY(QDir().mkpath(bilan::settingsFolder()));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(bilan::lastClass(), QString());
    QVERIFY(clock.elapsed() < 1000);
}

QTEST_GUILESS_MAIN(TestBilanRecentClasses)
#include "test_bilan_recentclasses.moc"
