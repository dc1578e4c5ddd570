/*
 * Runs the command-line export. It reads each results file named, or the default results file when
 * none is named, into one source set, orders every tally by day and then by seconds, and writes a
 * CSV and then a PDF where the command line asks for them. A missing or unreadable file stops the
 * command before anything is written, and a failed write stops it before the next one. Each error
 * goes to standard error with the program's prefix and gives exit status 2; a count of unread
 * lines is only reported, and the status stays 0.
 */
#include "exportcommand.h"

#include "csvexport.h"
#include "pdfreport.h"
#include "reporttext.h"
#include "resultsfile.h"
#include "sourceset.h"
#include "tallytext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace bilan {

namespace {

// Exit status for every failure this command reports.
constexpr int failure = 2;

int fail(const QString& sentence) {
    std::fprintf(stderr, "lecture-cles-bilan : %s\n", qUtf8Printable(sentence));
    return failure;
}

bool writeCsv(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so an open failure
    // or a short write leaves any existing file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int runExports(const CommandLine& line) {
    const QStringList files =
        line.files.isEmpty() ? QStringList{results::ResultsFile().path()} : line.files;
    const QLocale locale;
    SourceSet sources(locale);
    for (const QString& file : files) {
        const QString shown = QDir::toNativeSeparators(file);
        if (!QFileInfo(file).isFile()) {
            return fail(QString::fromUtf8("le fichier de résultats %1 n'existe pas.").arg(shown));
        }
        sources.add(file);
        // add appends, so back() is the file just added; checking it at once lets the message name
        // that file.
        if (!sources.sources().back()->readable()) {
            return fail(
                QString::fromUtf8("le fichier de résultats %1 ne peut pas être lu.").arg(shown));
        }
    }
    const std::vector<Tally>& tallies = sources.tallies();
    // chosen holds indices into tallies, 0 to n-1, sorted by day and seconds; the stable sort
    // keeps reading order among equal times. Example: tallies at (5,10), (4,0), (5,10) give 1, 0,
    // 2.
    std::vector<int> chosen(tallies.size());
    std::iota(chosen.begin(), chosen.end(), 0);
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        return std::tie(tallies[a].jour, tallies[a].secondes) <
               std::tie(tallies[b].jour, tallies[b].secondes);
    });
    // The CSV goes first, so when it fails no PDF is attempted.
    if (!line.csv.isEmpty() &&
        !writeCsv(line.csv, csvBytes(tallies, chosen, sources.labels(), locale))) {
        return fail(QString::fromUtf8("impossible d'écrire le fichier CSV %1.")
                        .arg(QDir::toNativeSeparators(line.csv)));
    }
    if (!line.pdf.isEmpty() && !writePdfReport(line.pdf, tallies, chosen,
                                               {countText(files.size(), "fichier", "fichiers"),
                                                {},
                                                locale,
                                                QDate::currentDate(),
                                                {}})) {
        return fail(QString::fromUtf8("impossible d'écrire le fichier PDF %1.")
                        .arg(QDir::toNativeSeparators(line.pdf)));
    }
    if (const int unread = sources.unreadCount(); unread > 0) {
        std::fprintf(stderr, "lecture-cles-bilan : %s.\n", qUtf8Printable(unreadText(unread)));
    }
    return 0;
}

} // namespace bilan
