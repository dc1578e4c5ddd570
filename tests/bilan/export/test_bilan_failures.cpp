// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporteddocument.h"
#include "exportfailure.h"
#include "outputfile.h"
#include "xlsxexport.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using Kind = bilan::ExportFailure::Kind;
// Registers ExportFailure with Qt's variant system, so that wording_data can hold it in a data
// column and wording can take it back out with QFETCH.
Q_DECLARE_METATYPE(bilan::ExportFailure)

class TestBilanFailures : public QObject {
    Q_OBJECT
  private slots:
    // Each row pairs one failure with the two sentences that failureSentence must give for it.
    void wording_data();
    void wording();
    // Makes real writes in a temporary folder and checks the kind, path, error and count of each
    // failure that writeOutput, writeDocument and workbookDocument report.
    void kinds();
};

void TestBilanFailures::wording_data() {
    QTest::addColumn<bilan::ExportFailure>("failure");
    QTest::addColumn<QString>("alone");     // as a window's message says it
    QTest::addColumn<QString>("afterName"); // after "lecture-cles-bilan : "

    // A failure built with no fields gives an empty sentence with either opening.
    QTest::newRow("none") << bilan::ExportFailure{} << ""
                          << "";
    QTest::newRow("over an input")
        << bilan::ExportFailure{Kind::OutputIsInput, "/c/R.txt", "le fichier CSV"}
        << QString::fromUtf8("Impossible d'écrire le fichier CSV /c/R.txt\u00a0: c'est un des "
                             "fichiers de résultats lus, qui reste tel quel.")
        << QString::fromUtf8("impossible d'écrire le fichier CSV /c/R.txt\u00a0: c'est un des "
                             "fichiers de résultats lus, qui reste tel quel.");
    // The document's name is left empty ({}), so the sentence names only the path. The fourth
    // field is an errno value, and the sentence gives its cause: ENOSPC becomes "le disque est
    // plein".
    QTest::newRow("full disk, the document unnamed")
        << bilan::ExportFailure{Kind::System, "/c/b.pdf", {}, ENOSPC}
        << QString::fromUtf8("Impossible d'écrire /c/b.pdf\u00a0: le disque est plein.")
        << QString::fromUtf8("impossible d'écrire /c/b.pdf\u00a0: le disque est plein.");
    QTest::newRow("report not drawn")
        << bilan::ExportFailure{Kind::ReportNotDrawn, "/c/b.pdf", "le fichier PDF"}
        << QString::fromUtf8("Impossible d'écrire le fichier PDF /c/b.pdf\u00a0: Qt n'a pas pu le "
                             "dessiner.")
        << QString::fromUtf8("impossible d'écrire le fichier PDF /c/b.pdf\u00a0: Qt n'a pas pu le "
                             "dessiner.");
    QTest::newRow("bulletin page not drawn")
        << bilan::ExportFailure{Kind::PageNotDrawn, "/b/Bulletin Léa.pdf", "le bulletin"}
        << QString::fromUtf8("Impossible d'écrire le bulletin /b/Bulletin Léa.pdf\u00a0: la page "
                             "n'a pu être dessinée.")
        << QString::fromUtf8("impossible d'écrire le bulletin /b/Bulletin Léa.pdf\u00a0: la page "
                             "n'a pu être dessinée.");
    QTest::newRow("workbook not made")
        << bilan::ExportFailure{Kind::WorkbookNotMade, "/c/b.xlsx", "le classeur"}
        << QString::fromUtf8("Impossible d'écrire le classeur /c/b.xlsx\u00a0: la bibliothèque "
                             "libxlsxwriter n'a pas pu le faire.")
        << QString::fromUtf8("impossible d'écrire le classeur /c/b.xlsx\u00a0: la bibliothèque "
                             "libxlsxwriter n'a pas pu le faire.");
    // The fifth field is the count of result lines. The limit of 1 048 575 is one less than the 1
    // 048 576 rows of an xlsx sheet. Both numbers are grouped with U+202F even though wording sets
    // the default locale to C, so this grouping cannot come from the default locale.
    QTest::newRow("workbook too long")
        << bilan::ExportFailure{Kind::WorkbookTooLong, "/c/b.xlsx", "le classeur", 0, 2000000}
        << QString::fromUtf8(
               "Impossible d'écrire le classeur /c/b.xlsx\u00a0: un classeur ne tient "
               "que 1\u202f048\u202f575 lignes de résultats, il y en a 2\u202f000\u202f000.")
        << QString::fromUtf8(
               "impossible d'écrire le classeur /c/b.xlsx\u00a0: un classeur ne tient "
               "que 1\u202f048\u202f575 lignes de résultats, il y en a 2\u202f000\u202f000.");
    QTest::newRow("a link at the name")
        << bilan::ExportFailure{Kind::Link, "/c/b.csv", "le fichier CSV"}
        << QString::fromUtf8("Impossible d'écrire le fichier CSV /c/b.csv\u00a0: c'est un lien "
                             "symbolique, qu'un export ne suit jamais.")
        << QString::fromUtf8("impossible d'écrire le fichier CSV /c/b.csv\u00a0: c'est un lien "
                             "symbolique, qu'un export ne suit jamais.");
    // Built with a path only and no document name, so the sentence opens on the path itself.
    QTest::newRow("a pipe nobody reads")
        << bilan::ExportFailure{Kind::NoReader, "/c/tube"}
        << QString::fromUtf8(
               "Impossible d'écrire /c/tube\u00a0: c'est un tube que personne ne lit.")
        << QString::fromUtf8(
               "impossible d'écrire /c/tube\u00a0: c'est un tube que personne ne lit.");
    QTest::newRow("a socket") << bilan::ExportFailure{Kind::NotAFile, "/c/prise"}
                              << QString::fromUtf8(
                                     "Impossible d'écrire /c/prise\u00a0: ce n'est pas "
                                     "un fichier ordinaire.")
                              << QString::fromUtf8(
                                     "impossible d'écrire /c/prise\u00a0: ce n'est pas "
                                     "un fichier ordinaire.");
    // Here the fifth field is a number of seconds: 10 gives "pendant 10 secondes".
    QTest::newRow("a reader that stopped")
        << bilan::ExportFailure{Kind::Stalled, "/c/tube", {}, 0, 10}
        << QString::fromUtf8("Impossible d'écrire /c/tube\u00a0: le tube n'a rien lu pendant 10 "
                             "secondes.")
        << QString::fromUtf8("impossible d'écrire /c/tube\u00a0: le tube n'a rien lu pendant 10 "
                             "secondes.");
    QTest::newRow("every name taken")
        << bilan::ExportFailure{Kind::NameTaken, "/b/Bulletin Léa.pdf", "le bulletin"}
        << QString::fromUtf8("Impossible d'écrire le bulletin /b/Bulletin Léa.pdf\u00a0: ce nom et "
                             "toutes ses copies numérotées sont déjà pris.")
        << QString::fromUtf8("impossible d'écrire le bulletin /b/Bulletin Léa.pdf\u00a0: ce nom et "
                             "toutes ses copies numérotées sont déjà pris.");
    // This kind has its own sentence shape, with no "Impossible d'écrire". The Lower opening
    // therefore lowers "Le dossier" instead.
    QTest::newRow("folder not made") << bilan::ExportFailure{Kind::FolderNotMade, "/b/6B"}
                                     << QString::fromUtf8("Le dossier /b/6B ne peut être créé.")
                                     << QString::fromUtf8("le dossier /b/6B ne peut être créé.");
}

// Guards against a failure worded with a lower case first in a window's message or a capital
// after the program's name, a sentence without its full stop, or one that leaves out the file,
// the document or the cause.
void TestBilanFailures::wording() {
    QFETCH(bilan::ExportFailure, failure);
    QFETCH(QString, alone);
    QFETCH(QString, afterName);
    QLocale::setDefault(QLocale::c()); // the counts' digits ungrouped

    // Capital is the form for a window's message; Lower is the form that follows the program's
    // name.
    QCOMPARE(bilan::failureSentence(failure, bilan::Opening::Capital), alone);
    QCOMPARE(bilan::failureSentence(failure, bilan::Opening::Lower), afterName);
}

// Guards against a write that fails without saying so, or says so as another kind of failure
// or for another file.
void TestBilanFailures::kinds() {
    // The folder and everything written into it are removed when this method returns.
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("R.txt"));
    // The input list is empty, so writing a new file succeeds and the result's kind is None. The
    // file written here is the input that the next step refers to.
    QVERIFY(bilan::writeOutput(input, "lu\n", {}).kind == Kind::None);

    // The output path appears in the input list, so the write is refused with OutputIsInput. The
    // failure names that same path.
    const bilan::ExportFailure overInput = bilan::writeOutput(input, "bilan", {input});
    QCOMPARE(overInput.kind, Kind::OutputIsInput);
    QCOMPARE(overInput.path, input);

    // The "absent" folder is never created, so opening the file fails at the system level, and
    // errno ENOENT is passed on unchanged.
    const QString nowhere = folder.filePath(QStringLiteral("absent/b.csv"));
    const bilan::ExportFailure missingFolder = bilan::writeOutput(nowhere, "bilan", {});
    QCOMPARE(missingFolder.kind, Kind::System);
    QCOMPARE(missingFolder.error, ENOENT);
    QCOMPARE(missingFolder.path, nowhere);

    // A document that could not be made is not written, and says so with its file's name.
    const QString pdf = folder.filePath(QStringLiteral("b.pdf"));
    // The document already carries the ReportNotDrawn failure. writeDocument returns that kind
    // with the path filled in from pdf, and creates no file.
    const bilan::ExportFailure notDrawn = bilan::writeDocument(
        {{}, {Kind::ReportNotDrawn}}, pdf, QStringLiteral("le fichier PDF"), {});
    QCOMPARE(notDrawn.kind, Kind::ReportNotDrawn);
    QCOMPARE(notDrawn.path, pdf);
    QVERIFY(!QFile::exists(pdf));

    // One default-constructed tally more than the limit. With an empty Snapshot and nullptr,
    // workbookDocument still refuses with WorkbookTooLong, and the count it reports is exactly the
    // vector's size.
    const std::vector<bilan::TallyRef> tooMany(bilan::xlsxMaxTallies + 1);
    const bilan::ExportedDocument workbook =
        bilan::workbookDocument(bilan::Snapshot{}, tooMany, nullptr);
    QCOMPARE(workbook.failure.kind, Kind::WorkbookTooLong);
    QCOMPARE(workbook.failure.count, qint64(bilan::xlsxMaxTallies + 1));
}

// Runs the tests under a non-GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TestBilanFailures)
#include "test_bilan_failures.moc"
