// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportcommand.h"

#include "bulletinbatch.h"
#include "classfile.h"
#include "exportdocument.h"
#include "nativepath.h"
#include "outputfile.h"
#include "overview.h"
#include "overviewtable.h"
#include "reporttext.h"
#include "resultsfile.h"
#include "sourceset.h"
#include "tallyorder.h"
#include "tallytext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace bilan {

namespace {

// The exit status for every failure reported here, matching the 0 or 2 promised by runExports.
constexpr int failure = 2;

// The name's own bytes go out as they came in, the sentence around them in UTF-8.
void say(const QString& sentence) {
    // Every sentence goes to the standard error with the program's name as prefix, so it stays
    // apart from any export written to the standard output.
    std::fprintf(stderr, "lecture-cles-bilan : %s\n", nativePath(sentence).constData());
}

int fail(const QString& sentence) {
    say(sentence);
    return failure;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString fileNoun(ExportFormat format) {
    return QString::fromUtf8("le fichier %1").arg(QString::fromUtf8(exportKind(format).noun));
}

// Why the outputs cannot be written as asked, before anything is read or written: an output
// that is an input, or one file asked for twice.
QString outputsError(const std::vector<ExportRequest>& exports, const QStringList& inputs) {
    // Holds the output paths already accepted; the path that overwrittenAmong returns is used as
    // the clashing entry, and an empty result means no clash.
    QStringList earlier;
    for (const ExportRequest& request : exports) {
        if (const QString input = overwrittenAmong(request.path, inputs); !input.isEmpty()) {
            return QString::fromUtf8("%1 %2 serait écrit sur le fichier de résultats %3 : ils "
                                     "doivent être distincts, rien n'est écrit.")
                .arg(fileNoun(request.format), shown(request.path), shown(input));
        }
        if (!overwrittenAmong(request.path, earlier).isEmpty()) {
            return QString::fromUtf8("%1 est demandé pour deux exports ; rien n'est écrit.")
                .arg(shown(request.path));
        }
        earlier << request.path;
    }
    return {};
}

// Says what the batch did: each bulletin renamed or not written, then how many were written.
// False when one was not.
bool reportBulletins(const BulletinBatch& batch, const QString& folder) {
    for (const QString& sentence : batchSentences(batch, Opening::Lower)) {
        say(sentence);
    }
    // The count line goes to the standard output even when zero were written, provided none
    // failed; it is skipped when all failed.
    if (batch.written > 0 || !batch.failed()) {
        std::printf("%s\n", nativePath(QString::fromUtf8("%1 dans %2.")
                                           .arg(countText(batch.written, "bulletin écrit",
                                                          "bulletins écrits"),
                                                shown(folder)))
                                .constData());
    }
    return !batch.failed();
}

// The days the exports cover: the command line's period, else that of the first class file
// given, else every day.
TallyFilter periodFilter(const CommandLine& line, const std::vector<SourceSet::ClassRead>& classes,
                         const Snapshot& snapshot, const std::vector<TallyRef>& all) {
    // Only the first class file's period and calendar are consulted, even when several class files
    // are given.
    const SourceSet::ClassRead* classe = classes.empty() ? nullptr : &classes.front();
    TallyFilter filter;
    if (line.periodGiven()) {
        filter.period = line.period;
        filter.from = line.from;
        filter.to = line.to;
    } else if (classe != nullptr) {
        filter.period = classe->filters.period;
        filter.from = classe->filters.from;
        filter.to = classe->filters.to;
    }
    // A preset period is turned into concrete dates. The span of all tallies, not just filtered
    // ones, bounds the school years considered. With no tallies, first and last stay null dates.
    if (filter.period) {
        QDate first;
        QDate last;
        for (const TallyRef ref : all) {
            const QDate day = snapshot[ref].date();
            first = first.isValid() ? std::min(first, day) : day;
            last = last.isValid() ? std::max(last, day) : day;
        }
        const QDate today = QDate::currentDate();
        const SeenPeriod seen =
            seenPeriod(*filter.period, classe != nullptr ? classe->filters.from : QDate(),
                       schoolYearsBetween(first, last, today), today,
                       classe != nullptr ? classe->calendar : SchoolCalendar{});
        // These overwrite any --du or --au dates, so a preset always decides the final range.
        filter.from = seen.days.from;
        filter.to = seen.days.to;
    }
    return filter;
}

} // namespace

int runExports(const CommandLine& line) {
    // With no file named, the user's own results file is read.
    const QStringList given =
        line.files.isEmpty() ? QStringList{results::ResultsFile().path()} : line.files;
    const QLocale locale;
    SourceSet sources(locale, SourceSet::Mode::Once);
    const std::vector<SourceSet::ClassRead> classes = sources.add(given);
    // The class name comes from the first class file given, or an empty path when there is none.
    const QString classe =
        className(classes.empty() ? QString() : classes.front().path, sources.classe().folders);
    const std::shared_ptr<const Snapshot> snapshot = sources.snapshot();
    // The files a folder or a class led to are inputs as much as those named.
    const QStringList inputs = given + snapshot->paths();
    // This runs before any output is opened, so a clash leaves every file untouched.
    if (const QString error = outputsError(line.exports, inputs); !error.isEmpty()) {
        return fail(error);
    }
    // A file gone since the scan, or a subfolder that cannot be read, does not sink the rest.
    QStringList warnings = snapshot->problems;
    for (const auto& source : snapshot->sources) {
        const QString sentence =
            fileStateSentence(source->state, shown(source->path), Opening::Lower);
        if (!sentence.isEmpty()) {
            warnings << sentence;
        }
    }
    for (const QString& warning : std::as_const(warnings)) {
        say(warning);
    }
    // The run stops only when some warning was raised and no source was read at all; with no
    // sources and no warnings it goes on with nothing chosen.
    if (!warnings.isEmpty() &&
        std::none_of(snapshot->sources.begin(), snapshot->sources.end(),
                     [](const auto& source) { return source->state == FileState::Read; })) {
        return fail(QString::fromUtf8("aucun fichier de résultats n'a pu être lu ; rien n'est "
                                      "écrit."));
    }
    const std::vector<TallyRef> all = snapshot->all();
    const TallyFilter filter = periodFilter(line, classes, *snapshot, all);
    // Tallies are filtered by the resolved period, then sorted by date, and this one list feeds
    // every export and the bulletins.
    std::vector<TallyRef> chosen = filter.select(*snapshot, all);
    sortRefs(*snapshot, SortKey::Date, chosen);
    const QDate today = QDate::currentDate();
    // The overview stays empty when every export is CSV; the documents receive it by pointer
    // either way.
    CellTable overview;
    // Only the report and the workbook hold the class overview.
    if (std::any_of(line.exports.begin(), line.exports.end(), [](const ExportRequest& request) {
            return request.format != ExportFormat::Csv;
        })) {
        overview =
            OverviewTable(snapshotOverview(*snapshot, chosen, {filter.from, filter.to}, today),
                          snapshot->pupils, today)
                .cells();
    }
    // Exports are written in command-line order. The first failure ends the run, and files already
    // written remain.
    for (const ExportRequest& request : line.exports) {
        const ExportedDocument document =
            exportDocument(request.format, *snapshot, chosen,
                           {countText(snapshot->pupils.size(), "élève", "élèves"), filter, locale,
                            today, &overview, classe});
        const ExportFailure failure =
            writeDocument(document, request.path, fileNoun(request.format), inputs);
        if (failure.failed()) {
            return fail(failureSentence(failure, Opening::Lower));
        }
    }
    // A bulletin failure does not stop the closing notices, but it makes the exit status 2.
    int status = 0;
    if (!line.bulletins.isEmpty()) {
        // The indices 0 to n-1 select every pupil in the snapshot.
        std::vector<int> pupils(static_cast<std::size_t>(snapshot->pupils.size()));
        std::iota(pupils.begin(), pupils.end(), 0);
        const BulletinBatch batch = writeBulletins(line.bulletins, *snapshot, chosen, pupils,
                                                   {classe, {filter.from, filter.to}, today});
        if (!reportBulletins(batch, line.bulletins)) {
            status = failure;
        }
    }
    // These notices follow the writing and never change the exit status.
    for (const auto& source : snapshot->sources) {
        if (const QString sentence = ambiguousDatesSentence(*source); !sentence.isEmpty()) {
            say(sentence);
        }
    }
    if (const int unread = snapshot->unreadCount(); unread > 0) {
        std::fprintf(stderr, "lecture-cles-bilan : %s.\n", qUtf8Printable(unreadText(unread)));
    }
    if (snapshot->setAside > 0) {
        std::fprintf(stderr, "lecture-cles-bilan : %s.\n",
                     qUtf8Printable(countText(snapshot->setAside, "ligne en double non comptée",
                                              "lignes en double non comptées")));
    }
    return status;
}

} // namespace bilan
