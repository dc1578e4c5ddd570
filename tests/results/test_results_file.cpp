#include "resultsfile.h"

#include "nombres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLocale french(QLocale::French, QLocale::France);
const QByteArray header("R\xe9sultat des tests\r\n");
const QByteArray firstLine("14/12/2024 16:05:31 Lecture de cl\xe9s en cl\xe9 de SOL Facile , "
                           "Questions: 3, Justes: 20, Fausses: 4, Note: 16,66\r\n");
const QByteArray secondLine("14/12/2024 16:20:02 Lecture de cl\xe9s en cl\xe9 de FA4 Tr\xe8s "
                            "facile , Questions: 1, Justes: 0, Fausses: 0, Pas de notation\r\n");

// The tally of the first example line.
void appendFirst(const results::ResultsFile& file) {
    drill::Etat etat;
    etat.cle = 0;
    etat.questions = 3;
    etat.justes = 20;
    etat.fausses = 4;
    etat.moyenne = drill::arrondi40(50.0L / 3);
    file.append(etat, QStringLiteral("Facile"), french,
                QDateTime(QDate(2024, 12, 14), QTime(16, 5, 31)));
}

void appendSecond(const results::ResultsFile& file) {
    drill::Etat etat;
    etat.cle = 2;
    etat.questions = 1;
    etat.moyenne = 21;
    file.append(etat, QString::fromUtf8("Très facile"), french,
                QDateTime(QDate(2024, 12, 14), QTime(16, 20, 2)));
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const results::ResultsError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<no error>");
}

struct HelperRun {
    int exitCode;
    QString output;
};

HelperRun runHelper(const QStringList& arguments) {
    QProcess helper;
    helper.start(QStringLiteral(APPEND_HELPER), arguments);
    if (!helper.waitForFinished(30'000) || helper.exitStatus() != QProcess::NormalExit) {
        return {-1, QString::fromUtf8(helper.readAllStandardError())};
    }
    return {helper.exitCode(), QString::fromUtf8(helper.readAllStandardOutput())};
}

} // namespace

class TestResultsFile : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void placeFollowsHome();
    void firstAppendsWriteTheExampleFile();
    void existingContentKept_data();
    void existingContentKept();
    void permissionsKept();
    void blockedPath_data();
    void blockedPath();
    void onlyOneFolderLevelCreated();
    void fullDiskKeepsOldFile();
    void unprivileged_data();
    void unprivileged();
    void concurrentAppendsLoseNoLine();

  private:
    std::unique_ptr<QTemporaryDir> home_;
    QString folder_;
    QString path_;
    QStringList folderEntries() const {
        return QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot);
    }
};

void TestResultsFile::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    folder_ = home_->filePath(QStringLiteral("Clavorine"));
    path_ = folder_ + QString::fromUtf8("/Résultats.txt");
}

void TestResultsFile::placeFollowsHome() {
    // Guards against a file outside the home folder, or a name not encoded in UTF-8 on disk.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home_->path()));
    const results::ResultsFile file;
    qputenv("HOME", oldHome);

    QCOMPARE(file.path(), path_);
    appendFirst(file);
    const QByteArray onDisk = QFile::encodeName(home_->path()) + "/Clavorine/R\xc3\xa9sultats.txt";
    QCOMPARE(::access(onDisk.constData(), R_OK), 0);
}

void TestResultsFile::firstAppendsWriteTheExampleFile() {
    // Guards against a missing folder or header, a header repeated on the second append, any
    // byte of the example lines differing, and a temporary file left beside the results.
    const results::ResultsFile file(folder_);
    appendFirst(file);
    QCOMPARE(bytesOf(path_), header + firstLine);
    appendSecond(file);
    QCOMPARE(bytesOf(path_), header + firstLine + secondLine);
    QCOMPARE(folderEntries(), QStringList{QString::fromUtf8("Résultats.txt")});
}

void TestResultsFile::existingContentKept_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("empty file gets no header") << QByteArray() << QByteArray();
    QTest::newRow("header only") << header << header;
    QTest::newRow("mixed ends, empty lines, foreign bytes")
        << QByteArray("R\xe9sultat des tests\n\xc3\xa9t\xc3\xa9 \xff\x81\r\rlast")
        << QByteArray("R\xe9sultat des tests\r\n\xc3\xa9t\xc3\xa9 \xff\x81\r\n\r\nlast\r\n");
}

void TestResultsFile::existingContentKept() {
    // Guards against a header added to an existing file, lines lost or re-encoded, and line
    // ends not mended to CR LF before the new line.
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, kept);
    QVERIFY(QDir().mkdir(folder_));
    writeBytes(path_, before);

    appendFirst(results::ResultsFile(folder_));
    QCOMPARE(bytesOf(path_), kept + firstLine);
}

void TestResultsFile::permissionsKept() {
    // Guards against the replacing file taking the temporary file's permissions.
    QVERIFY(QDir().mkdir(folder_));
    writeBytes(path_, header);
    QCOMPARE(::chmod(QFile::encodeName(path_).constData(), 0640), 0);

    appendFirst(results::ResultsFile(folder_));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path_).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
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
    const QString at = home_->filePath(obstacle);
    if (obstacleIsFolder) {
        QVERIFY(QDir().mkpath(at));
    } else {
        writeBytes(at, "not a folder");
    }

    const QString error = errorOf([&] { appendFirst(results::ResultsFile(folder_)); });
    QCOMPARE(error, QString::fromUtf8("Ne peut créer le fichier ") + path_);
    QCOMPARE(QFileInfo(at).isDir(), obstacleIsFolder);
}

void TestResultsFile::onlyOneFolderLevelCreated() {
    // Guards against creating a whole missing path instead of failing on the missing parent.
    const QString parent = home_->filePath(QStringLiteral("missing"));
    const results::ResultsFile file(parent + QStringLiteral("/Clavorine"));

    const QString error = errorOf([&] { appendFirst(file); });
    QCOMPARE(error, QString::fromUtf8("Ne peut créer le fichier ") + file.path());
    QVERIFY(!QFileInfo::exists(parent));
}

void TestResultsFile::fullDiskKeepsOldFile() {
    // Guards against losing the earlier lines, or reporting success, when the write stops short.
    QVERIFY(QDir().mkdir(folder_));
    QByteArray old = header;
    for (int i = 0; i < 200; ++i) {
        old += firstLine;
    }
    writeBytes(path_, old);

    const HelperRun run =
        runHelper({folder_, QStringLiteral("A"), QStringLiteral("1"),
                   QStringLiteral("--size-limit"), QString::number(old.size() + 10)});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QString::fromUtf8("Erreur d'écriture dans le flux"));
    QCOMPARE(bytesOf(path_), old);
    QCOMPARE(folderEntries(), QStringList{QString::fromUtf8("Résultats.txt")});
}

void TestResultsFile::unprivileged_data() {
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QString>("message");

    QTest::newRow("unreadable file")
        << 0200 << 0755 << QStringLiteral("Ne peut ouvrir le fichier ");
    QTest::newRow("write-protected folder")
        << 0644 << 0555 << QString::fromUtf8("Ne peut créer le fichier ");
}

void TestResultsFile::unprivileged() {
    // Guards against a silent success, the wrong message or a changed file when the user may
    // not read the file or not write in its folder.
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(QString, message);
    QVERIFY(QDir().mkdir(folder_));
    writeBytes(path_, header + firstLine);
    QCOMPARE(::chmod(QFile::encodeName(home_->path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(path_).constData(), static_cast<mode_t>(fileMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder_).constData(), static_cast<mode_t>(folderMode)), 0);

    const HelperRun run = runHelper(
        {folder_, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("--unprivileged")});
    ::chmod(QFile::encodeName(folder_).constData(), 0755);
    ::chmod(QFile::encodeName(path_).constData(), 0644);
    if (run.exitCode == 77) {
        QSKIP(qPrintable(QStringLiteral("cannot switch to an unprivileged user: ") + run.output));
    }
    QCOMPARE(run.output, message + path_);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(bytesOf(path_), header + firstLine);
}

void TestResultsFile::concurrentAppendsLoseNoLine() {
    // Guards against two programs appending at once, each rewriting the file from a stale read.
    constexpr int perProcess = 100;
    QProcess a;
    QProcess b;
    a.start(QStringLiteral(APPEND_HELPER),
            {folder_, QStringLiteral("A"), QString::number(perProcess)});
    b.start(QStringLiteral(APPEND_HELPER),
            {folder_, QStringLiteral("B"), QString::number(perProcess)});
    QVERIFY(a.waitForFinished(30'000) && b.waitForFinished(30'000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    QList<QByteArray> lines = bytesOf(path_).split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 1 + 2 * perProcess);
    QCOMPARE(lines.takeFirst() + '\n', header);
    QSet<QByteArray> seen;
    for (const QByteArray& line : lines) {
        seen.insert(line);
    }
    for (const char* tag : {"A", "B"}) {
        for (int i = 0; i < perProcess; ++i) {
            const QByteArray line = "14/12/2024 16:05:31 Lecture de cl\xe9s en cl\xe9 de SOL " +
                                    QByteArray(tag) + QByteArray::number(i) +
                                    " , Questions: 1, Justes: 0, Fausses: 0, Pas de notation\r";
            QVERIFY2(seen.contains(line), line.constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "test_results_file.moc"
