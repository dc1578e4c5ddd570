// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulletinbatch.h"

#include "exportname.h"
#include "nativepath.h"
#include "outputfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace bilan {

namespace {

// Wraps a name in French guillemets, with narrow no-break spaces inside them.
QString quoted(const QString& name) {
    return QString::fromUtf8("«\u202f%1\u202f»").arg(name);
}

} // namespace

// Picks the sentence by the reason for the rename, fills in both paths as shown to the user, and
// passes the result through opened with the given opening.
QString renamedSentence(const RenamedBulletin& renamed, Opening opening) {
    const QString sentence =
        renamed.why == RenamedBulletin::Why::Taken
            ? QString::fromUtf8("%1 existait déjà\u00a0: ce bulletin est écrit sous %2.")
            : QString::fromUtf8(
                  "%1 est trop long pour un nom de fichier\u00a0: ce bulletin est écrit "
                  "sous %2.");
    return opened(
        sentence.arg(quoted(displayedPath(renamed.wanted)), quoted(displayedPath(renamed.written))),
        opening);
}

QStringList batchSentences(const BulletinBatch& batch, Opening opening) {
    QStringList sentences;
    for (const RenamedBulletin& renamed : batch.renamed) {
        sentences << renamedSentence(renamed, opening);
    }
    for (const ExportFailure& failure : batch.failures) {
        sentences << failureSentence(failure, opening);
    }
    return sentences;
}

// Copies only the tallies among chosen whose source belongs to pupil, in chosen's order; an
// unknown pupil index gives an empty name.
BulletinInput bulletinInput(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            int pupil, const BulletinContext& context) {
    BulletinInput input{snapshot.pupils.value(pupil),
                        context.className,
                        context.period.from,
                        context.period.to,
                        {},
                        context.printed};
    for (const TallyRef ref : chosen) {
        if (snapshot.pupilOf(ref.source) == pupil) {
            input.tallies.push_back(snapshot[ref]);
        }
    }
    return input;
}

BulletinBatch writeBulletins(const QString& folder, const Snapshot& snapshot,
                             const std::vector<TallyRef>& chosen, const std::vector<int>& pupils,
                             const BulletinContext& context) {
    BulletinBatch batch;
    // mkpath also succeeds when the folder already exists; if the folder cannot be made, no
    // bulletin is attempted.
    if (!QDir().mkpath(folder)) {
        batch.failures.push_back({ExportFailure::Kind::FolderNotMade, folder});
        return batch;
    }
    const QDir place(folder);
    const QString noun = QStringLiteral("le bulletin");
    for (const int pupil : pupils) {
        const QString wanted =
            exportFileName(bulletinPdf, {}, snapshot.pupils.value(pupil), {}, {});
        // Maps a copy number to a path in the folder; writeNewOutput is given this function to
        // build candidate names, and it reports the one it used in written.
        const auto name = [&](int copy) { return place.filePath(numberedFileName(wanted, copy)); };
        QBuffer page;
        page.open(QIODevice::WriteOnly);
        QString written;
        // The page is drawn into memory first. If drawing fails, nothing is written and the
        // failure names name(1), the first candidate path.
        ExportFailure failure = writeBulletin(page, bulletinInput(snapshot, chosen, pupil, context))
                                    ? writeNewOutput(name, page.data(), written)
                                    : ExportFailure{ExportFailure::Kind::PageNotDrawn, name(1)};
        if (failure.failed()) {
            failure.document = noun;
            batch.failures.push_back(failure);
            continue;
        }
        ++batch.written;
        // Any name other than wanted counts as a rename. If numberedFileName already changes
        // wanted for copy 1, the name was too long; otherwise it was taken.
        if (const QString fileName = QFileInfo(written).fileName(); fileName != wanted) {
            const bool tooLong = numberedFileName(wanted, 1) != wanted;
            batch.renamed.push_back(
                {tooLong ? RenamedBulletin::Why::TooLong : RenamedBulletin::Why::Taken, wanted,
                 fileName});
        }
    }
    return batch;
}

} // namespace bilan
