// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfile.h"
#include "testfiles.h"
#include "windows1252.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* const fixture =
    "Résultat des tests\r\n"
    "14/12/2024 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 3, Justes: 20, "
    "Fausses: 4, Note: 16,66\r\n"
    "14/12/2024 16:20:02 Lecture de clés en clé de FA4 Très facile , Questions: 1, Justes: 0, "
    "Fausses: 0, Pas de notation\r\n"
    "15/12/2024 Lecture de clés en clé d'UT3 Difficulté moyenne  , Questions: 2, Justes: 15, "
    "Fausses: 1, Note: 18,75\r\n"
    "Bonjour\r\n";

const QString french = QStringLiteral("fr_FR.UTF-8");
constexpr uid_t nobody = 65534;

struct Launch {
    QString program = QStringLiteral(BILAN_PROGRAM);
    QStringList arguments;
    QString locale = french;
    QString folder; // the working folder; the test's own when empty
    QString home;   // HOME; the test's own when empty
    rlim_t sizeLimit = RLIM_INFINITY;
    bool unprivileged = false;
    // When set, Qt's platform plugin, with no display of any kind; else Qt's choice.
    QString platform;
    int seconds = 30; // longer is a hang
};

struct Run {
    int status;
    QByteArray output;
    QByteArray errors;
};

Run runProgram(const Launch& launch) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), launch.locale);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!launch.platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), launch.platform);
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    // Without a session's runtime folder, Qt has its say on standard error.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!launch.home.isEmpty()) {
        environment.insert(QStringLiteral("HOME"), launch.home);
    }
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(launch.folder);
    program.setChildProcessModifier([sizeLimit = launch.sizeLimit, drop = launch.unprivileged] {
        const rlimit limit{sizeLimit, sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Root writes anywhere: a folder's protection holds only for another user.
        if (drop && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(77);
        }
    });
    program.start(launch.program, launch.arguments);
    if (!program.waitForFinished(launch.seconds * 1000)) {
        program.kill();
        program.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            program.readAllStandardOutput(), program.readAllStandardError()};
}

// Placeholders that no other one contains, so that replacing one never cuts into another.
QStringList filledIn(QStringList arguments, const QString& output, const QString& input) {
    arguments.replaceInStrings(QStringLiteral("@OUT@"), output);
    arguments.replaceInStrings(QStringLiteral("@IN@"), input);
    return arguments;
}

enum class Setup {
    InputItself,    // the output named is the input
    LinkToInput,    // a symbolic link to the input
    DefaultFile,    // the user's own results file, read when no input is given
    Pipe,           // a FIFO with a reader
    FullDevice,     // a character device that refuses every byte, as /dev/full does
    FileSizeLimit,  // a full disk, for a process under a file size limit
    ReadOnlyFolder, // a folder the user may not write
    StandardOutput, // "-"
    LinkOutside,    // a symbolic link a pupil planted, to a file of the teacher's elsewhere
    PipeNoReader,   // a FIFO that nobody has open
    NullDevice,     // a node of /dev/null's, where a script throws what it does not want
};

// What a pupil or the teacher left at a bulletin's name in the shared folder.
enum class Planted {
    LinkOutside,   // a symbolic link to the teacher's ~/.bashrc
    LinkToOwnFile, // a symbolic link to the teacher's « Bulletin Autre.pdf » beside it
    TeachersFile,  // the teacher's own file of that name
    PipeNoReader,  // a FIFO that nobody has open
};

const QByteArray oldReport = "ancien bilan\n";
const QByteArray teachersOwn = "alias ls='ls --color'\n";

// The names in `folder`, hidden ones included, in order.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A class folder with one results file per pupil, named after them.
bool makeClass(const QString& folder, const QStringList& pupils) {
    const QByteArray results = results::toWindows1252(QString::fromUtf8(fixture));
    if (!QDir().mkpath(folder)) {
        return false;
    }
    for (const QString& pupil : pupils) {
        if (!writeFile(folder + u'/' + pupil + QStringLiteral(".txt"), results)) {
            return false;
        }
    }
    return true;
}

bool isPdf(const QString& path) {
    return typeOf(path) == S_IFREG && contentOf(path).startsWith("%PDF-");
}

} // namespace

class TestBilanExport : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void csv_data();
    void csv();
    void withoutGraphics_data();
    void withoutGraphics();
    void errors_data();
    void errors();
    void warnings_data();
    void warnings();
    void hostileOutputs_data();
    void hostileOutputs();
    void nonUtf8Names();
    void nonUtf8Classes_data();
    void nonUtf8Classes();
    void partialInputs_data();
    void partialInputs();
    void formulaCells();
    void classInputs_data();
    void classInputs();
    void standardOutputNames_data();
    void standardOutputNames();
    void plantedBulletins_data();
    void plantedBulletins();
    void bulletinNames_data();
    void bulletinNames();
    void periods_data();
    void periods();

  private:
    QTemporaryDir folder_;
    QString input_;
};

void TestBilanExport::initTestCase() {
    QVERIFY(folder_.isValid());
    // A bare « Résultats » file is named after its folder: the pupil's.
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("poste07")));
    input_ = folder_.filePath(QString::fromUtf8("poste07/Résultats.txt"));
    QVERIFY(writeFile(input_, results::toWindows1252(QString::fromUtf8(fixture))));
}

void TestBilanExport::csv_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("expected");

    // Fields with a decimal comma are quoted even where ';' separates them: a spreadsheet's
    // import may split on commas too.
    QTest::newRow("French: semicolons and decimal commas")
        << "fr_FR.UTF-8"
        << QByteArray(
               "\xEF\xBB\xBF"
               "Date;Heure;Élève;Fichier;Clé;Niveau;Exercices;Justes;Fausses;% justes;Moyenne\r\n"
               "2024-12-14;16:05:31;poste07;Résultats.txt;Clé de "
               "SOL;Facile;3;20;4;\"83,3\";\"16,66\"\r\n"
               "2024-12-14;16:20:02;poste07;Résultats.txt;Clé de FA;Très facile;1;0;0;;\r\n"
               "2024-12-15;00:00:00;poste07;Résultats.txt;Clé "
               "d'UT3;Moyen;2;15;1;\"93,8\";\"18,75\"\r\n");
    QTest::newRow("American: commas and decimal points")
        << "en_US.UTF-8"
        << QByteArray(
               "\xEF\xBB\xBF"
               "Date,Heure,Élève,Fichier,Clé,Niveau,Exercices,Justes,Fausses,% justes,Moyenne\r\n"
               "2024-12-14,16:05:31,poste07,Résultats.txt,Clé de SOL,Facile,3,20,4,83.3,16.66\r\n"
               "2024-12-14,16:20:02,poste07,Résultats.txt,Clé de FA,Très facile,1,0,0,,\r\n"
               "2024-12-15,00:00:00,poste07,Résultats.txt,Clé d'UT3,Moyen,2,15,1,93.8,18.75\r\n");
}

// Guards against a spreadsheet file that splits numbers, garbles accents or loses a tally.
void TestBilanExport::csv() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, expected);

    const QString output = folder_.filePath(QStringLiteral("bilan.csv"));
    Launch launch;
    launch.arguments = {QStringLiteral("--csv"), output, input_};
    launch.locale = locale;
    const Run run = runProgram(launch);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.errors.contains("1 ligne non reconnue."), run.errors.constData());
    QCOMPARE(contentOf(output), expected);
}

void TestBilanExport::withoutGraphics_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");

    QTest::newRow("CSV") << "--csv"
                         << "bilan.csv" << true;
    QTest::newRow("workbook") << "--xlsx"
                              << "bilan.xlsx" << true;
    // The report's charts need Qt's graphics: the platform asked for must exist.
    QTest::newRow("PDF") << "--pdf"
                         << "bilan.pdf" << false;
}

// Guards against a CSV or a workbook from a script that starts a graphical application, and so
// fails where Qt has no platform plugin to load.
void TestBilanExport::withoutGraphics() {
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(bool, written);

    const QString output = folder_.filePath(QStringLiteral("sans-affichage-") + name);
    Launch launch;
    launch.arguments = {option, output, input_};
    launch.platform = QStringLiteral("aucune-plateforme");
    const Run run = runProgram(launch);
    QVERIFY2((run.status == 0) == written, run.errors.constData());
    QCOMPARE(QFile::exists(output), written);
}

void TestBilanExport::errors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sentence");

    QTest::newRow("no file name after --csv")
        << QStringList{"--csv"} << QByteArray("--csv demande");
    QTest::newRow("an option where the name should be")
        << QStringList{"--csv", "--pdf", "@OUT@", "@IN@"}
        << QByteArray("l'option --csv demande le nom du fichier à écrire, pas --pdf");
    QTest::newRow("unknown option") << QStringList{"--csv", "@OUT@", "--tout", "@IN@"}
                                    << QByteArray("option inconnue : --tout.");
    QTest::newRow("results file missing")
        << QStringList{"--csv", "@OUT@", "@IN@.manquant"} << QByteArray("n'existe pas");
    QTest::newRow("output folder missing") << QStringList{"--pdf", "@OUT@.absent/out.pdf", "@IN@"}
                                           << QByteArray("impossible d'écrire le fichier PDF");
    QTest::newRow("one output for two exports") << QStringList{"--csv", "-", "--pdf", "-", "@IN@"}
                                                << QByteArray("est demandé pour deux exports");
    QTest::newRow("unknown period")
        << QStringList{"--periode", "trimestre4", "--csv", "@OUT@", "@IN@"}
        << QByteArray("la période « trimestre4 » n'existe pas ; les périodes sont : trimestre1, "
                      "trimestre2, trimestre3, semestre1, semestre2, mois, 30jours, annee.");
    QTest::newRow("a date in another form")
        << QStringList{"--du", "3/5/24", "--csv", "@OUT@", "@IN@"}
        << QByteArray("l'option --du demande une date AAAA-MM-JJ, pas « 3/5/24 ».");
    QTest::newRow("no date after --au") << QStringList{"--csv", "@OUT@", "@IN@", "--au"}
                                        << QByteArray("l'option --au demande une date AAAA-MM-JJ.");
    QTest::newRow("a preset with days")
        << QStringList{"--periode", "annee", "--du", "2025-01-01", "--csv", "@OUT@", "@IN@"}
        << QByteArray("l'option --periode ne va pas avec --du ni --au");
    QTest::newRow("days upside down")
        << QStringList{"--du", "2025-02-01", "--au", "2025-01-31", "--csv", "@OUT@", "@IN@"}
        << QByteArray("la date de --au (2025-01-31) est avant celle de --du (2025-02-01).");
    QTest::newRow("a period given twice")
        << QStringList{"--periode", "mois", "--periode", "annee", "--csv", "@OUT@", "@IN@"}
        << QByteArray("l'option --periode est donnée deux fois.");
}

// Guards against a scripted export that fails quietly, with a zero status, or part-way.
void TestBilanExport::errors() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sentence);

    const QString output = folder_.filePath(QStringLiteral("refused"));
    Launch launch;
    launch.arguments = filledIn(arguments, output, input_);
    const Run run = runProgram(launch);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.errors.contains(sentence), run.errors.constData());
    QVERIFY(run.output.isEmpty());
    QVERIFY(!QFile::exists(output));
}

void TestBilanExport::warnings_data() {
    QTest::addColumn<QByteArray>("content"); // after the header
    QTest::addColumn<QString>("said");       // on standard error, @IN@ for the file
    QTest::addColumn<QString>("notSaid");
    QTest::addColumn<int>("rows");

    const QByteArray rest = " Lecture de clés en clé de SOL Facile , Questions: 3, Justes: 20, "
                            "Fausses: 4, Note: 16,66";
    QTest::newRow("dates that read two ways")
        << "3/5/24 10:15:37 PM" + rest + "\r\n"
        << "lecture-cles-bilan : Les dates de @IN@ se lisent de plusieurs façons\u202f; elles sont "
           "lues jour/mois/année («\u202fForme des dates…\u202f» pour changer).\n"
        << "non reconnue" << 1;
    QTest::newRow("dates that tell their form")
        << "3/5/24 10:15:37 PM" + rest + "\r\n3/25/24 8:00:00 AM" + rest + "\r\n"
        << ""
        << "plusieurs façons" << 2;
    QTest::newRow("a last line still being written")
        << "14/12/2024 16:05:31" + rest + "\r\n14/12/2024 16:2"
        << ""
        << "non reconnue" << 1;
    QTest::newRow("a line that is no tally") << "14/12/2024 16:05:31" + rest + "\r\nBonjour\r\n"
                                             << "lecture-cles-bilan : 1 ligne non reconnue.\n"
                                             << "plusieurs façons" << 1;
}

// Guards against a script's export that keeps silent about what the window warns of, or
// warns of a line the drill has not finished writing.
void TestBilanExport::warnings() {
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    QFETCH(int, rows);
    const QString input = folder_.filePath(QStringLiteral("avertissements.txt"));
    QVERIFY(writeFile(input, results::toWindows1252(QString::fromUtf8(
                                 QByteArray("Résultat des tests\r\n") + content))));
    Launch launch;
    launch.arguments = {QStringLiteral("--csv"), QStringLiteral("-"), input};
    const Run run = runProgram(launch);
    QCOMPARE(run.status, 0);
    const QString errors = QString::fromUtf8(run.errors);
    QVERIFY2(errors.contains(QString(said).replace(QStringLiteral("@IN@"), input)),
             run.errors.constData());
    QVERIFY2(!errors.contains(notSaid), run.errors.constData());
    QCOMPARE(run.output.count("\r\n"), rows + 1);
}

void TestBilanExport::hostileOutputs_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("sentence");

    const QByteArray sameFile = "serait écrit sur le fichier de résultats";
    QTest::newRow("CSV over its input")
        << Setup::InputItself << QStringList{"--csv", "@IN@", "@IN@"} << 2 << sameFile;
    QTest::newRow("PDF over its input")
        << Setup::InputItself << QStringList{"--pdf", "@IN@", "@IN@"} << 2 << sameFile;
    QTest::newRow("workbook over its input")
        << Setup::InputItself << QStringList{"--xlsx", "@IN@", "@IN@"} << 2 << sameFile;
    QTest::newRow("a link to the input")
        << Setup::LinkToInput << QStringList{"--csv", "@OUT@", "@IN@"} << 2 << sameFile;
    QTest::newRow("the user's own file, read by default")
        << Setup::DefaultFile << QStringList{"--csv", QString::fromUtf8("Résultats.txt")} << 2
        << sameFile;
    QTest::newRow("a pipe") << Setup::Pipe << QStringList{"--csv", "@OUT@", "@IN@"} << 0
                            << QByteArray("1 ligne non reconnue");
    QTest::newRow("a full device") << Setup::FullDevice << QStringList{"--csv", "@OUT@", "@IN@"}
                                   << 2 << QByteArray("le disque est plein");
    QTest::newRow("a full disk") << Setup::FileSizeLimit << QStringList{"--pdf", "@OUT@", "@IN@"}
                                 << 2 << QByteArray("dépasse la taille permise");
    QTest::newRow("a read-only folder")
        << Setup::ReadOnlyFolder << QStringList{"--csv", "@OUT@", "@IN@"} << 2
        << QByteArray("permission refusée");
    QTest::newRow("standard output") << Setup::StandardOutput << QStringList{"--csv", "-", "@IN@"}
                                     << 0 << QByteArray("1 ligne non reconnue");
    QTest::newRow("a link to a file outside")
        << Setup::LinkOutside << QStringList{"--csv", "@OUT@", "@IN@"} << 2
        << QByteArray("c'est un lien symbolique, qu'un export ne suit jamais.");
    QTest::newRow("a pipe nobody reads")
        << Setup::PipeNoReader << QStringList{"--csv", "@OUT@", "@IN@"} << 2
        << QByteArray("c'est un tube que personne ne lit.");
    // A script's way of writing nothing: a character device, written as such.
    QTest::newRow("the null device") << Setup::NullDevice << QStringList{"--csv", "@OUT@", "@IN@"}
                                     << 0 << QByteArray("1 ligne non reconnue");
}

// Guards against an export that destroys a results file, replaces a device, calls a cut-short
// file a success, or lets Qt's remarks bury its own sentence.
void TestBilanExport::hostileOutputs() {
    QFETCH(Setup, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, sentence);

    QTemporaryDir place;
    QVERIFY(place.isValid());
    // Open to the unprivileged user of the read-only row.
    QVERIFY(::chmod(QFile::encodeName(place.path()).constData(), 0755) == 0);
    const QByteArray results = results::toWindows1252(QString::fromUtf8(fixture));
    QString input = place.filePath(QString::fromUtf8("Résultats.txt"));
    QString output = place.filePath(QStringLiteral("bilan"));
    const QString outside = place.filePath(QStringLiteral(".bashrc"));
    Launch launch;
    int pipeReader = -1;
    switch (setup) {
    case Setup::InputItself:
    case Setup::StandardOutput:
        break;
    case Setup::LinkOutside:
        QVERIFY(writeFile(outside, teachersOwn));
        QVERIFY(QFile::link(outside, output));
        break;
    case Setup::PipeNoReader:
        QVERIFY(::mkfifo(QFile::encodeName(output).constData(), 0600) == 0);
        launch.seconds = 5;
        break;
    case Setup::NullDevice:
        // The system's own would be replaced by a fault, with the whole machine's output.
        if (::mknod(QFile::encodeName(output).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("making a device node needs root");
        }
        launch.seconds = 5;
        break;
    case Setup::LinkToInput:
        QVERIFY(QFile::link(input, output));
        break;
    case Setup::DefaultFile:
        launch.home = place.path();
        launch.folder = place.filePath(QStringLiteral("Clavorine"));
        QVERIFY(QDir().mkpath(launch.folder));
        input = launch.folder + QString::fromUtf8("/Résultats.txt");
        break;
    case Setup::Pipe:
        QVERIFY(::mkfifo(QFile::encodeName(output).constData(), 0600) == 0);
        // Open for both ends, so that neither the program's open nor ours waits.
        pipeReader = ::open(QFile::encodeName(output).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(pipeReader >= 0);
        break;
    case Setup::FullDevice:
        if (::mknod(QFile::encodeName(output).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
            QSKIP("making a device node needs root");
        }
        break;
    case Setup::FileSizeLimit:
        QVERIFY(writeFile(output, oldReport));
        launch.sizeLimit = 4096; // a PDF report is larger
        break;
    case Setup::ReadOnlyFolder:
        output = place.filePath(QStringLiteral("lecture-seule/bilan.csv"));
        QVERIFY(QDir().mkpath(QFileInfo(output).path()));
        QVERIFY(writeFile(output, oldReport));
        QVERIFY(::chmod(QFile::encodeName(QFileInfo(output).path()).constData(), 0555) == 0);
        // The build may lie below a home the unprivileged user cannot enter (/root).
        launch.program = place.filePath(QStringLiteral("lecture-cles-bilan"));
        QVERIFY(QFile::copy(QStringLiteral(BILAN_PROGRAM), launch.program));
        launch.unprivileged = true;
        break;
    }
    QVERIFY(writeFile(input, results));
    launch.arguments = filledIn(arguments, output, input);
    const Run run = runProgram(launch);

    QCOMPARE(run.status, status);
    QVERIFY2(run.errors.startsWith("lecture-cles-bilan : ") && run.errors.contains(sentence),
             run.errors.constData());
    QCOMPARE(contentOf(input), results);
    QCOMPARE(QDir(place.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    switch (setup) {
    case Setup::LinkToInput:
        QCOMPARE(typeOf(output), mode_t(S_IFLNK));
        break;
    case Setup::Pipe: {
        QCOMPARE(typeOf(output), mode_t(S_IFIFO));
        char start[8] = {};
        QCOMPARE(::read(pipeReader, start, sizeof start), ssize_t(sizeof start));
        QCOMPARE(QByteArray(start, sizeof start), QByteArray("\xEF\xBB\xBF"
                                                             "Date;"));
        ::close(pipeReader);
        break;
    }
    case Setup::FullDevice:
        QCOMPARE(typeOf(output), mode_t(S_IFCHR));
        break;
    case Setup::ReadOnlyFolder:
        QVERIFY(::chmod(QFile::encodeName(QFileInfo(output).path()).constData(), 0755) == 0);
        QCOMPARE(contentOf(output), oldReport);
        break;
    case Setup::FileSizeLimit:
        QCOMPARE(contentOf(output), oldReport);
        break;
    case Setup::StandardOutput:
        QVERIFY2(run.output.startsWith("\xEF\xBB\xBF"
                                       "Date;") &&
                     run.output.endsWith(";Moyen;2;15;1;\"93,8\";\"18,75\"\r\n"),
                 run.output.constData());
        break;
    case Setup::LinkOutside:
        QCOMPARE(typeOf(output), mode_t(S_IFLNK));
        QCOMPARE(contentOf(outside), teachersOwn);
        break;
    case Setup::PipeNoReader:
        QCOMPARE(typeOf(output), mode_t(S_IFIFO));
        break;
    case Setup::NullDevice:
        QCOMPARE(typeOf(output), mode_t(S_IFCHR));
        break;
    case Setup::InputItself:
    case Setup::DefaultFile:
        break;
    }
}

// Guards against a name that is not UTF-8 being read as "missing", written under another
// name, or misquoted in a sentence: a file name is bytes, and they are kept.
void TestBilanExport::nonUtf8Names() {
    const QByteArray folder = QFile::encodeName(folder_.path());
    const QByteArray latin = folder + "/latin\xe9.txt";
    const auto cleanUp = qScopeGuard([&] {
        std::remove(latin.constData());
        std::remove((folder + "/out\xe9.csv").constData());
    });
    const int fd = ::open(latin.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray results = results::toWindows1252(QString::fromUtf8(fixture));
    QCOMPARE(::write(fd, results.constData(), results.size()), ssize_t(results.size()));
    ::close(fd);

    // QProcess would pass the names as UTF-8: the shell passes their bytes.
    Launch launch;
    launch.program = QStringLiteral("/bin/sh");
    launch.folder = folder_.path();
    launch.arguments = {QStringLiteral("-c"),
                        QStringLiteral("exec \"$0\" --csv \"$(printf 'out\\351.csv')\" "
                                       "\"$(printf 'latin\\351.txt')\""),
                        QStringLiteral(BILAN_PROGRAM)};
    Run run = runProgram(launch);
    QCOMPARE(run.status, 0);
    const int csv = ::open((folder + "/out\xe9.csv").constData(), O_RDONLY);
    QVERIFY(csv >= 0);
    char written[4096];
    const ssize_t size = ::read(csv, written, sizeof written);
    ::close(csv);
    const QByteArray content(written, std::max<ssize_t>(size, 0));
    QVERIFY(content.endsWith(";Moyen;2;15;1;\"93,8\";\"18,75\"\r\n"));
    // In the CSV, which is UTF-8, the byte shows as U+FFFD.
    QVERIFY2(content.contains(";latin\xEF\xBF\xBD.txt;"), content.constData());

    launch.arguments[1] =
        QStringLiteral("exec \"$0\" --csv out.csv \"$(printf 'absent\\351.txt')\"");
    run = runProgram(launch);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.errors.contains("absent\xe9.txt n'existe pas"), run.errors.constData());
}

void TestBilanExport::nonUtf8Classes_data() {
    QTest::addColumn<QByteArray>("file"); // below a fresh folder, as the system's bytes
    QTest::addColumn<QByteArray>("given");

    QTest::newRow("a file L\\xe9a.txt") << QByteArray("c1/L\xe9"
                                                      "a.txt")
                                        << QByteArray("c1");
    QTest::newRow("a file R\\xe9sultats.txt")
        << QByteArray("c1/poste/R\xe9sultats.txt") << QByteArray("c1");
    QTest::newRow("a folder L\\xe9a/") << QByteArray("c1/L\xe9"
                                                     "a/R\xc3\xa9sultats.txt")
                                       << QByteArray("c1");
    QTest::newRow("a class folder c\\xe9") << QByteArray("c\xe9/Anna.txt") << QByteArray("c\xe9");
}

// Guards against a class whose names are not UTF-8 that the command line refuses, or exports
// without the lines of those files.
void TestBilanExport::nonUtf8Classes() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, given);
    QTemporaryDir place;
    const QByteArray root = QFile::encodeName(place.path()) + '/';
    const auto cleanUp = qScopeGuard([&] { removeTree(root); });
    for (qsizetype slash = file.indexOf('/'); slash > 0; slash = file.indexOf('/', slash + 1)) {
        QVERIFY(::mkdir((root + file.left(slash)).constData(), 0755) == 0);
    }
    const int fd = ::open((root + file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray results = results::toWindows1252(QString::fromUtf8(fixture));
    QCOMPARE(::write(fd, results.constData(), results.size()), ssize_t(results.size()));
    ::close(fd);

    // QProcess would pass the name as UTF-8: the shell passes its bytes.
    QByteArray octal;
    for (const char c : given) {
        octal += QByteArray("\\") + QByteArray::number(static_cast<unsigned char>(c), 8);
    }
    Launch launch;
    launch.program = QStringLiteral("/bin/sh");
    launch.folder = place.path();
    launch.arguments = {
        QStringLiteral("-c"),
        QStringLiteral("exec \"$0\" --csv - \"$(printf '%1')\"").arg(QString::fromLatin1(octal)),
        QStringLiteral(BILAN_PROGRAM)};
    const Run run = runProgram(launch);
    QVERIFY2(run.status == 0, run.errors.constData());
    QCOMPARE(run.output.count("\r\n"), 4); // the header and the file's three tallies
}

void TestBilanExport::partialInputs_data() {
    QTest::addColumn<QString>("broken"); // what is wrong beside the readable file
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("sentence");

    QTest::newRow("a file named that is gone")
        << "missing" << 0 << 3 << QByteArray("absent.txt n'existe pas");
    QTest::newRow("a class file listing a file that is gone")
        << "listed" << 0 << 3 << QByteArray("absent.txt n'existe pas");
    QTest::newRow("a subfolder that cannot be read")
        << "subfolder" << 0 << 3 << QByteArray("verrou n'a pas pu être lu.");
    QTest::newRow("nothing that can be read")
        << "alone" << 2 << 0 << QByteArray("aucun fichier de résultats n'a pu être lu");
}

// Guards against one file gone between the scan and the read, or one subfolder that cannot be
// listed, that sinks a whole class's export: the others are exported, the fault said, and the
// export fails only when nothing could be read.
void TestBilanExport::partialInputs() {
    QFETCH(QString, broken);
    QFETCH(int, status);
    QFETCH(int, rows);
    QFETCH(QByteArray, sentence);
    QTemporaryDir place;
    QVERIFY(::chmod(QFile::encodeName(place.path()).constData(), 0755) == 0);
    const QString classe = place.filePath(QStringLiteral("6B"));
    QVERIFY(makeClass(classe, {QStringLiteral("Anna")}));
    const QString absent = place.filePath(QStringLiteral("absent.txt"));
    Launch launch;
    launch.arguments = {QStringLiteral("--csv"), QStringLiteral("-")};
    if (broken == QLatin1String("missing")) {
        launch.arguments << classe << absent;
    } else if (broken == QLatin1String("listed")) {
        bilan::Classe saved;
        saved.folders = QStringList{classe};
        saved.files = QStringList{absent};
        const QString path = place.filePath(QStringLiteral("6B.classe"));
        QCOMPARE(bilan::saveClass(saved, path), QString());
        launch.arguments << path;
    } else if (broken == QLatin1String("subfolder")) {
        const QString locked = classe + QStringLiteral("/verrou");
        QVERIFY(makeClass(locked, {QStringLiteral("Bob")}));
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0) == 0);
        // Root reads any folder: the protection holds for another user only.
        launch.program = place.filePath(QStringLiteral("lecture-cles-bilan"));
        QVERIFY(QFile::copy(QStringLiteral(BILAN_PROGRAM), launch.program));
        launch.unprivileged = true;
        launch.arguments << classe;
    } else {
        launch.arguments << absent;
    }
    const Run run = runProgram(launch);
    QVERIFY2(run.status == status, run.errors.constData());
    QVERIFY2(run.errors.contains(sentence), run.errors.constData());
    QCOMPARE(run.output.count("\r\n"), rows > 0 ? rows + 1 : 0);
}

// Guards against a file name that a spreadsheet runs as a formula when it opens the CSV.
void TestBilanExport::formulaCells() {
    const QStringList names{QStringLiteral("=HYPERLINK(\"http:\"&\"x\";\"y\").txt"),
                            QStringLiteral("+1.txt"), QStringLiteral("-1.txt"),
                            QStringLiteral("@SUM(1).txt")};
    QTemporaryDir place;
    Launch launch;
    launch.arguments << QStringLiteral("--csv") << place.filePath(QStringLiteral("bilan.csv"));
    for (const QString& name : names) {
        QVERIFY(QFile::copy(input_, place.filePath(name)));
        launch.arguments << place.filePath(name);
    }
    const Run run = runProgram(launch);
    QCOMPARE(run.status, 0);
    const QByteArray csv = contentOf(place.filePath(QStringLiteral("bilan.csv")));
    for (const QByteArray& cell :
         {QByteArray(";\"'=HYPERLINK(\"\"http:\"\"&\"\"x\"\";\"\"y\"\").txt\";"),
          QByteArray(";\"'+1.txt\";"), QByteArray(";\"'-1.txt\";"),
          QByteArray(";\"'@SUM(1).txt\";")}) {
        QVERIFY2(csv.contains(cell), cell.constData());
    }
}

void TestBilanExport::classInputs_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("rows");

    // The copy on a key repeats the account's three lines and adds one: those three count once.
    QTest::newRow("a class folder")
        << "6B"
        << "zz.eleve/Résultats.txt Tom/Tom.txt zz.eleve/Résultats.txt zz.eleve/Résultats.txt "
           "zz.eleve/zz.eleve.txt";
    QTest::newRow("a saved class, with the name the teacher gave")
        << "6B.classe"
        << "zz.eleve/Résultats.txt Tom Petit/Tom.txt zz.eleve/Résultats.txt "
           "zz.eleve/Résultats.txt zz.eleve/zz.eleve.txt";
}

// Guards against a class folder or a saved class refused on the command line, a pupil's file
// found twice counted twice, or the pupil's and the file's columns missing from the export.
void TestBilanExport::classInputs() {
    QFETCH(QString, input);
    QFETCH(QString, rows);
    const QString classe = folder_.filePath(QStringLiteral("6B"));
    const QByteArray lines = results::toWindows1252(QString::fromUtf8(fixture));
    // A file not named « Résultats » is a results file by its first line.
    const QByteArray tom = results::toWindows1252(
        QString::fromUtf8("Résultat des tests\r\n14/12/2024 16:10:00 Lecture de clés en clé de SOL "
                          "Facile , Questions: 1, Justes: 8, "
                          "Fausses: 0, Note: 20\r\n"));
    const QByteArray later = results::toWindows1252(QString::fromUtf8(
        "16/12/2024 10:00:00 Lecture de clés en clé de SOL Facile , Questions: 1, Justes: 7, "
        "Fausses: 1, Note: 17,5\r\n"));
    QVERIFY(QDir().mkpath(classe + QStringLiteral("/comptes/zz.eleve/Clavorine")));
    QVERIFY(QDir().mkpath(classe + QStringLiteral("/copies")));
    QVERIFY(
        writeFile(classe + QString::fromUtf8("/comptes/zz.eleve/Clavorine/Résultats.txt"), lines));
    QVERIFY(writeFile(classe + QStringLiteral("/copies/zz.eleve.txt"), lines + later));
    QVERIFY(writeFile(classe + QStringLiteral("/copies/Tom.txt"), tom));
    bilan::Classe saved;
    saved.folders = QStringList{classe};
    saved.names.insert(classe + QStringLiteral("/copies/Tom.txt"), QStringLiteral("Tom Petit"));
    QCOMPARE(bilan::saveClass(saved, folder_.filePath(QStringLiteral("6B.classe"))), QString());

    const QString output = folder_.filePath(QStringLiteral("classe.csv"));
    Launch launch;
    launch.arguments = {QStringLiteral("--csv"), output, folder_.filePath(input)};
    launch.locale = QStringLiteral("en_US.UTF-8");
    const Run run = runProgram(launch);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.errors.contains("3 lignes en double non comptées."), run.errors.constData());
    QStringList seen;
    const QList<QByteArray> written = contentOf(output).split('\n');
    for (qsizetype i = 1; i < written.size() && !written[i].isEmpty(); ++i) {
        const QList<QByteArray> fields = written[i].split(',');
        seen << QString::fromUtf8(fields.value(2) + '/' + fields.value(3));
    }
    QCOMPARE(seen.join(u' '), rows);
}

void TestBilanExport::standardOutputNames_data() {
    QTest::addColumn<QString>("output"); // JOURNAL and STDOUT stand for files the test makes

    // /dev/stdout is such a link; the test keeps its own, so that a fault replaces only that.
    QTest::newRow("a link to /proc/self/fd/1, as /dev/stdout") << "STDOUT";
    QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1";
    QTest::newRow("/dev/fd/1") << "/dev/fd/1";
    QTest::newRow("the file's own name") << "JOURNAL";
}

// Guards against an export to a name for the standard output that replaces the file behind it:
// a script's `>> journal.log` keeps the journal's earlier lines, and the CSV follows them.
void TestBilanExport::standardOutputNames() {
    QFETCH(QString, output);

    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString journal = place.filePath(QStringLiteral("journal.log"));
    const QByteArray earlier = "hier : 25 bulletins\n";
    QVERIFY(writeFile(journal, earlier));
    const QString stdoutLink = place.filePath(QStringLiteral("stdout"));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/1"), stdoutLink));
    output = output == QStringLiteral("JOURNAL")  ? journal
             : output == QStringLiteral("STDOUT") ? stdoutLink
                                                  : output;
    Launch launch;
    launch.program = QStringLiteral("/bin/sh");
    launch.arguments = {QStringLiteral("-c"),
                        QStringLiteral("exec \"$0\" --csv \"$1\" \"$2\" >> \"$3\""),
                        QStringLiteral(BILAN_PROGRAM),
                        output,
                        input_,
                        journal};
    const Run run = runProgram(launch);
    QCOMPARE(run.status, 0);
    const QByteArray written = contentOf(journal);
    QVERIFY2(written.startsWith(earlier + "\xEF\xBB\xBF"
                                          "Date;") &&
                 written.endsWith(";Moyen;2;15;1;\"93,8\";\"18,75\"\r\n"),
             written.constData());
}

void TestBilanExport::plantedBulletins_data() {
    QTest::addColumn<Planted>("planted");

    QTest::newRow("a link to a file outside") << Planted::LinkOutside;
    QTest::newRow("a link to the teacher's own bulletin") << Planted::LinkToOwnFile;
    QTest::newRow("the teacher's own file") << Planted::TeachersFile;
    QTest::newRow("a pipe nobody reads") << Planted::PipeNoReader;
}

// Guards against a batch of bulletins in a shared folder that writes through a link a pupil
// planted, replaces a file it did not write, waits for ever on a pipe, or renames in silence.
void TestBilanExport::plantedBulletins() {
    QFETCH(Planted, planted);

    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString classe = place.filePath(QStringLiteral("classe-6B"));
    QVERIFY(makeClass(classe, {QString::fromUtf8("Léa Martin"), QStringLiteral("Hugo Moreau")}));
    const QString shared = place.filePath(QStringLiteral("partage"));
    QVERIFY(QDir().mkpath(shared));
    const QString lea = shared + QString::fromUtf8("/Bulletin Léa Martin.pdf");
    const QString outside = place.filePath(QStringLiteral(".bashrc"));
    const QString autre = shared + QStringLiteral("/Bulletin Autre.pdf");
    QVERIFY(writeFile(outside, teachersOwn));
    QVERIFY(writeFile(autre, teachersOwn));
    switch (planted) {
    case Planted::LinkOutside:
        QVERIFY(QFile::link(outside, lea));
        break;
    case Planted::LinkToOwnFile:
        QVERIFY(QFile::link(QStringLiteral("Bulletin Autre.pdf"), lea));
        break;
    case Planted::TeachersFile:
        QVERIFY(writeFile(lea, teachersOwn));
        break;
    case Planted::PipeNoReader:
        QVERIFY(::mkfifo(QFile::encodeName(lea).constData(), 0600) == 0);
        break;
    }
    const mode_t plantedType = typeOf(lea);

    Launch launch;
    launch.arguments = {QStringLiteral("--bulletins"), shared, classe};
    launch.platform = QStringLiteral("offscreen");
    launch.seconds = 20;
    const Run run = runProgram(launch);
    QVERIFY2(run.status == 0, run.errors.constData());
    QVERIFY2(
        run.errors.contains(
            QString::fromUtf8("lecture-cles-bilan : «\u202fBulletin Léa Martin.pdf\u202f» existait "
                              "déjà\u00a0: ce bulletin est écrit sous «\u202fBulletin Léa Martin "
                              "(2).pdf\u202f».\n")
                .toUtf8()),
        run.errors.constData());
    QCOMPARE(run.output, QString::fromUtf8("2 bulletins écrits dans %1.\n").arg(shared).toUtf8());
    QCOMPARE(contentOf(outside), teachersOwn);
    QCOMPARE(contentOf(autre), teachersOwn);
    QCOMPARE(typeOf(lea), plantedType);
    QVERIFY(isPdf(shared + QString::fromUtf8("/Bulletin Léa Martin (2).pdf")));
    QVERIFY(isPdf(shared + QStringLiteral("/Bulletin Hugo Moreau.pdf")));
    QCOMPARE(namesIn(shared).size(), 4);
}

void TestBilanExport::bulletinNames_data() {
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<rlim_t>("sizeLimit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("bulletins"); // the folder's names, in order
    QTest::addColumn<QByteArray>("sentence");   // said on standard error `said` times
    QTest::addColumn<int>("said");

    const QString a236(236, u'a');
    const QString e = QString::fromUtf8("é");
    const QString hugo = QStringLiteral("Hugo Moreau");
    const QString hugoBulletin = QStringLiteral("Bulletin Hugo Moreau.pdf");
    const QString bulletin = QStringLiteral("Bulletin ");
    const QByteArray renamed = "ce bulletin est écrit sous";
    // Its temporary file's name was once longer than the system allows.
    QTest::newRow("a 236-byte name")
        << QStringList{a236, hugo} << RLIM_INFINITY << 0
        << QStringList{hugoBulletin, bulletin + a236 + QStringLiteral(".pdf")} << renamed << 0;
    QTest::newRow("a name too long for a bulletin's")
        << QStringList{e.repeated(125), hugo} << RLIM_INFINITY << 0
        << QStringList{hugoBulletin, bulletin + e.repeated(121) + QStringLiteral(".pdf")}
        << QByteArray("est trop long pour un nom de fichier\u00a0: ce bulletin est écrit sous")
        << 1;
    QTest::newRow("two long names cut alike")
        << QStringList{e.repeated(124) + u'a', e.repeated(124) + u'b', hugo} << RLIM_INFINITY << 0
        << QStringList{hugoBulletin, bulletin + e.repeated(119) + QStringLiteral(" (2).pdf"),
                       bulletin + e.repeated(121) + QStringLiteral(".pdf")}
        << QByteArray("est trop long pour un nom de fichier\u00a0: ce bulletin est écrit sous")
        << 2;
    // Every pupil is tried, and every failure said.
    QTest::newRow("a full disk") << QStringList{QString::fromUtf8("Léa Martin"), hugo}
                                 << rlim_t{4096} << 2 << QStringList{}
                                 << QByteArray("lecture-cles-bilan : impossible d'écrire le "
                                               "bulletin ")
                                 << 2;
}

// Guards against a batch that gives up at the first bulletin it cannot write, leaving the later
// pupils without theirs, a name cut into bytes that are not UTF-8, or a renaming or a failure
// left unsaid.
void TestBilanExport::bulletinNames() {
    QFETCH(QStringList, pupils);
    QFETCH(rlim_t, sizeLimit);
    QFETCH(int, status);
    QFETCH(QStringList, bulletins);
    QFETCH(QByteArray, sentence);
    QFETCH(int, said);

    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString classe = place.filePath(QStringLiteral("classe-6B"));
    QVERIFY(makeClass(classe, pupils));
    const QString out = place.filePath(QStringLiteral("bulletins"));
    Launch launch;
    launch.arguments = {QStringLiteral("--bulletins"), out, classe};
    launch.platform = QStringLiteral("offscreen");
    launch.sizeLimit = sizeLimit;
    const Run run = runProgram(launch);
    QVERIFY2(run.status == status, run.errors.constData());
    QCOMPARE(namesIn(out), bulletins);
    for (const QString& name : bulletins) {
        QVERIFY2(isPdf(out + u'/' + name), qPrintable(name));
    }
    QVERIFY2(run.errors.count(sentence) == said, run.errors.constData());
    if (status == 0) {
        QCOMPARE(run.output, QString::fromUtf8("%1 bulletins écrits dans %2.\n")
                                 .arg(bulletins.size())
                                 .arg(out)
                                 .toUtf8());
    }
}

void TestBilanExport::periods_data() {
    QTest::addColumn<QStringList>("arguments"); // CLASSE for the class file, DOSSIER its folder
    QTest::addColumn<QString>("saved");         // the class file's period: KEY, or FROM/TO
    QTest::addColumn<QString>("days");          // of the rows exported

    const QString none;
    QTest::newRow("--du and --au")
        << QStringList{"--du", "2025-01-01", "--au", "2025-03-31", "DOSSIER"} << none
        << "2025-01-13";
    QTest::newRow("--du alone") << QStringList{"--du", "2026-01-12", "DOSSIER"} << none
                                << "2026-01-12 2026-02-20";
    // Without a class, the latest school year of the results, not today's.
    QTest::newRow("--periode: the latest school year")
        << QStringList{"--periode", "trimestre2", "DOSSIER"} << none << "2026-01-12 2026-02-20";
    QTest::newRow("--periode annee") << QStringList{"--periode", "annee", "DOSSIER"} << none
                                     << "2025-09-15 2026-01-12 2026-02-20";
    // A class's own period, when the command line gives none: its school year, its terms.
    QTest::newRow("the class's term") << QStringList{"CLASSE"} << "trimestre2"
                                      << "2025-01-13 2025-04-07";
    QTest::newRow("the class's days") << QStringList{"CLASSE"} << "2025-04-01/2025-12-31"
                                      << "2025-04-07 2025-09-15";
    QTest::newRow("--periode in the class's year and terms")
        << QStringList{"--periode", "trimestre1", "CLASSE"} << "trimestre2"
        << "2024-10-07";
    QTest::newRow("--du over the class's period")
        << QStringList{"--du", "2025-09-01", "CLASSE"} << "trimestre2"
        << "2025-09-15 2026-01-12 2026-02-20";
    QTest::newRow("a class without a period") << QStringList{"CLASSE"} << none
                                              << "2024-10-07 2025-01-13 2025-04-07 2025-09-15 "
                                                 "2026-01-12 2026-02-20";
}

// Guards against an export from a script that ignores the period asked for, or the class
// file's, and so a term's bulletin that covers the whole year.
void TestBilanExport::periods() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, saved);
    QFETCH(QString, days);
    QTemporaryDir root;
    const QString classe = root.filePath(QStringLiteral("5B"));
    QByteArray lines = "R\xE9sultat des tests\r\n";
    for (const char* day :
         {"07/10/2024", "13/01/2025", "07/04/2025", "15/09/2025", "12/01/2026", "20/02/2026"}) {
        lines += QByteArray(day) + " 10:00:00 Lecture de cl\xE9s en cl\xE9 de SOL Facile , "
                                   "Questions: 1, Justes: 8, Fausses: 0, Note: 20\r\n";
    }
    QVERIFY(QDir().mkpath(classe));
    QVERIFY(writeFile(classe + QStringLiteral("/Ana.txt"), lines));
    // The school's 2024-2025 terms: its second one from December 2 to April 11.
    bilan::Classe saving;
    saving.folders = QStringList{classe};
    saving.calendar.terms[2024] = {{QDate(2024, 9, 2), QDate(2024, 11, 29)},
                                   {QDate(2024, 12, 2), QDate(2025, 4, 11)},
                                   {QDate(2025, 4, 14), QDate(2025, 7, 4)}};
    if (saved.contains(u'/')) {
        saving.filters.from = QDate::fromString(saved.section(u'/', 0, 0), Qt::ISODate);
        saving.filters.to = QDate::fromString(saved.section(u'/', 1, 1), Qt::ISODate);
    } else if (!saved.isEmpty()) {
        saving.filters.period = bilan::presetOfKey(saved.toStdString());
        // As the window saves it: the days it had then.
        saving.filters.from = QDate(2024, 12, 2);
        saving.filters.to = QDate(2025, 4, 11);
    }
    const QString classFile = root.filePath(QStringLiteral("5B.classe"));
    QCOMPARE(bilan::saveClass(saving, classFile), QString());

    Launch launch;
    launch.arguments = QStringList{QStringLiteral("--csv"), QStringLiteral("-")} + arguments;
    launch.arguments.replaceInStrings(QStringLiteral("CLASSE"), classFile);
    launch.arguments.replaceInStrings(QStringLiteral("DOSSIER"), classe);
    const Run run = runProgram(launch);
    QVERIFY2(run.status == 0, run.errors.constData());
    QStringList exported;
    const QList<QByteArray> rows = run.output.split('\n');
    for (qsizetype i = 1; i < rows.size() && !rows[i].trimmed().isEmpty(); ++i) {
        exported << QString::fromUtf8(rows[i].left(10));
    }
    QCOMPARE(exported.join(u' '), days);
}

QTEST_GUILESS_MAIN(TestBilanExport)
#include "test_bilan_export.moc"
