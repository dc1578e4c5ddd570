#include "source.h"
#include "windows1252.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray line(int minute) {
    return results::toWindows1252(
        QStringLiteral("14/12/2024 16:%1:00 Lecture de clés en clé de SOL Facile , Questions: 1, "
                       "Justes: 8, Fausses: 0, Note: 20\r\n")
            .arg(minute, 2, 10, QLatin1Char('0')));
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
QString seen(const bilan::Source& source) {
    QStringList parts;
    for (const bilan::Tally& t : source.outcome().tallies) {
        parts << QStringLiteral("%1:%2").arg(t.secondes / 60 % 60).arg(t.ligne);
    }
    for (const bilan::UnreadLine& u : source.outcome().unread) {
        parts << QStringLiteral("?%1").arg(u.ligne);
    }
    return parts.join(u' ');
}

} // namespace

class TestBilanReload : public QObject {
    Q_OBJECT
  private slots:
    void reload();
    void missingThenCreated();
};

// Guards against a view that misses, doubles or misnumbers a line the drill adds while it is
// open, whether the drill appends in place, in two writes, or renames a new file over the old.
void TestBilanReload::reload() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8("Résultats.txt"));
    write(path, header + line(1), QIODevice::WriteOnly);
    bilan::Source source(path, 0, QLocale(QLocale::French, QLocale::France));
    source.load();
    QCOMPARE(seen(source), QStringLiteral("1:2"));

    write(path, line(2), QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("1:2 2:3"), 1000);

    // A line caught half written is not a tally yet, and is read again once whole.
    write(path, line(3).left(40), QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("1:2 2:3 ?4"), 1000);
    write(path, line(3).mid(40), QIODevice::Append);
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("1:2 2:3 3:4"), 1000);

    replace(path, header + line(1) + line(2) + line(3) + line(4));
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("1:2 2:3 3:4 4:5"), 1000);
    write(path, line(5), QIODevice::Append); // the renamed file is watched too
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("1:2 2:3 3:4 4:5 5:6"), 1000);

    // Earlier lines changed: everything is read again.
    replace(path, header + line(7) + line(8));
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("7:2 8:3"), 1000);
}

// Guards against a view that stays empty after the drill writes its first results.
void TestBilanReload::missingThenCreated() {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Clavorine"));
    const QString path = folder + QString::fromUtf8("/Résultats.txt");
    bilan::Source source(path, 0, QLocale(QLocale::French, QLocale::France));
    source.load();
    QVERIFY(!source.exists());
    QVERIFY(source.readable());

    QVERIFY(QDir().mkdir(folder));
    write(path, header + line(1), QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(seen(source), QStringLiteral("1:2"), 1000);
    QVERIFY(source.exists());
}

QTEST_GUILESS_MAIN(TestBilanReload)
#include "test_bilan_reload.moc"
