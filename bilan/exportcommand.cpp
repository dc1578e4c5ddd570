#include "exportcommand.h"

#include "csvexport.h"
#include "pdfreport.h"
#include "resultsfile.h"
#include "sourceset.h"
#include "tallyorder.h"
#include "tallytext.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace bilan {

namespace {

constexpr int failure = 2;

int fail(const QString& sentence) {
    std::fprintf(stderr, "lecture-cles-bilan : %s\n", qUtf8Printable(sentence));
    return failure;
}

bool writeCsv(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int runExports(const CommandLine& line) {
    const QStringList files =
        line.files.isEmpty() ? QStringList{results::ResultsFile().path()} : line.files;
    const QLocale locale;
    SourceSet sources(locale, SourceSet::Mode::Once);
    sources.add(files);
    const std::shared_ptr<const Snapshot> snapshot = sources.snapshot();
    for (const auto& source : snapshot->sources) {
        const QString sentence =
            fileStateSentence(source->state, QDir::toNativeSeparators(source->path));
        if (!sentence.isEmpty()) {
            return fail(sentence);
        }
    }
    std::vector<TallyRef> chosen = snapshot->all();
    sortRefs(*snapshot, SortKey::Date, chosen);
    if (!line.csv.isEmpty() && !writeCsv(line.csv, csvBytes(*snapshot, chosen, locale))) {
        return fail(QString::fromUtf8("impossible d'écrire le fichier CSV %1.")
                        .arg(QDir::toNativeSeparators(line.csv)));
    }
    if (!line.pdf.isEmpty() && !writePdfReport(line.pdf, *snapshot, chosen, locale)) {
        return fail(QString::fromUtf8("impossible d'écrire le fichier PDF %1.")
                        .arg(QDir::toNativeSeparators(line.pdf)));
    }
    if (const int unread = snapshot->unreadCount(); unread > 0) {
        std::fprintf(stderr, "lecture-cles-bilan : %s.\n", qUtf8Printable(unreadText(unread)));
    }
    return 0;
}

} // namespace bilan
