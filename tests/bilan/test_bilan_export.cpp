/*
 * Runs the built bilan program as a child process on a results file written in Windows-1252, then
 * checks its CSV output and how it refuses bad command lines. initTestCase writes the fixture once
 * into a temporary folder that every data row of csv and errors reuses, so it must run first. Each
 * row calls runProgram with a chosen LC_ALL and checks the exit status, standard error and any
 * file written.
 */
#include "windows1252.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three tallies and one stray line: "Bonjour" is the line the program must report as not
// recognised, the ungraded tally gives empty percent and average columns, and the tally with no
// time is exported at 00:00:00.
const char* const fixture =
    "Résultat des tests\r\n"
    "14/12/2024 16:05:31 Lecture de clés en clé de SOL Facile , Questions: 3, Justes: 20, "
    "Fausses: 4, Note: 16,66\r\n"
    "14/12/2024 16:20:02 Lecture de clés en clé de FA4 Très facile , Questions: 1, Justes: 0, "
    "Fausses: 0, Pas de notation\r\n"
    "15/12/2024 Lecture de clés en clé d'UT3 Difficulté moyenne  , Questions: 2, Justes: 15, "
    "Fausses: 1, Note: 18,75\r\n"
    "Bonjour\r\n";

// status is the exit code, or -1 when the program crashed or did not finish; errors is its
// standard error or a fixed message.
struct Run {
    int status;
    QByteArray errors;
};

Run runProgram(const QStringList& arguments, const QString& locale) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL decides the separators the program uses, so each row can ask for its own locale.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BILAN_PROGRAM), arguments);
    // A program that hangs gives -1 after 30 seconds, failing the status check instead of blocking
    // the test run.
    if (!program.waitForFinished(30000)) {
        return {-1, "did not finish"};
    }
    // A crash maps to -1 so it can never pass as the expected 0 or 2.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            program.readAllStandardError()};
}

} // namespace

class TestBilanExport : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void csv_data();
    void csv();
    void errors_data();
    void errors();

  private:
    // Lives for the whole test case, so every row reads the same input_ file.
    QTemporaryDir folder_;
    QString input_;
};

void TestBilanExport::initTestCase() {
    QVERIFY(folder_.isValid());
    input_ = folder_.filePath(QString::fromUtf8("Résultats.txt"));
    QFile file(input_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(results::toWindows1252(QString::fromUtf8(fixture)));
}

void TestBilanExport::csv_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("expected");

    // Percent right is worked out from the tallies: 20 right of 24 gives 83,3 and 15 of 16 gives
    // 93,75, shown rounded as 93,8.
    QTest::newRow("French: semicolons and decimal commas")
        << "fr_FR.UTF-8"
        << QByteArray("\xEF\xBB\xBF"
                      "Date;Source;Clé;Niveau;Exercices;Justes;Fausses;% justes;Moyenne\r\n"
                      "2024-12-14 16:05:31;Résultats.txt;Clé de SOL;Facile;3;20;4;83,3;16,66\r\n"
                      "2024-12-14 16:20:02;Résultats.txt;Clé de FA;Très facile;1;0;0;;\r\n"
                      "2024-12-15 00:00:00;Résultats.txt;Clé d'UT3;Moyen;2;15;1;93,8;18,75\r\n");
    QTest::newRow("American: commas and decimal points")
        << "en_US.UTF-8"
        << QByteArray("\xEF\xBB\xBF"
                      "Date,Source,Clé,Niveau,Exercices,Justes,Fausses,% justes,Moyenne\r\n"
                      "2024-12-14 16:05:31,Résultats.txt,Clé de SOL,Facile,3,20,4,83.3,16.66\r\n"
                      "2024-12-14 16:20:02,Résultats.txt,Clé de FA,Très facile,1,0,0,,\r\n"
                      "2024-12-15 00:00:00,Résultats.txt,Clé d'UT3,Moyen,2,15,1,93.8,18.75\r\n");
}

// Guards against a spreadsheet file that splits numbers, garbles accents or loses a tally.
void TestBilanExport::csv() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, expected);

    const QString output = folder_.filePath(QStringLiteral("bilan.csv"));
    const Run run = runProgram({QStringLiteral("--csv"), output, input_}, locale);
    QCOMPARE(run.status, 0);
    // The "Bonjour" line of the fixture is the one unrecognised line.
    QVERIFY2(run.errors.contains("1 ligne non reconnue."), run.errors.constData());
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
}

void TestBilanExport::errors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sentence");

    QTest::newRow("no file name after --csv")
        << QStringList{"--csv"} << QByteArray("--csv demande");
    QTest::newRow("unknown option")
        << QStringList{"--csv", "OUT", "--tout", "IN"} << QByteArray("option inconnue : --tout.");
    QTest::newRow("results file missing")
        << QStringList{"--csv", "OUT", "MISSING"} << QByteArray("n'existe pas");
    QTest::newRow("output folder missing") << QStringList{"--pdf", "NOFOLDER/out.pdf", "IN"}
                                           << QByteArray("impossible d'écrire le fichier PDF");
}

// Guards against a scripted export that fails quietly or with a zero status.
void TestBilanExport::errors() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sentence);

    const QString output = folder_.filePath(QStringLiteral("refused.csv"));
    // Placeholders in the data rows are turned into paths inside the temporary folder, which only
    // exists once the test runs.
    arguments.replaceInStrings(QStringLiteral("OUT"), output);
    arguments.replaceInStrings(QStringLiteral("IN"), input_);
    arguments.replaceInStrings(QStringLiteral("MISSING"), folder_.filePath(QStringLiteral("x")));
    arguments.replaceInStrings(QStringLiteral("NOFOLDER"), folder_.filePath(QStringLiteral("y")));
    const Run run = runProgram(arguments, QStringLiteral("fr_FR.UTF-8"));
    QCOMPARE(run.status, 2);
    QVERIFY2(run.errors.contains(sentence), run.errors.constData());
    // Every refusal exits with 2 and must leave no output file behind, including the --pdf row,
    // whose output is elsewhere.
    QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestBilanExport)
#include "test_bilan_export.moc"
