// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulletinbatch.h"

#include "exporteddocument.h"
#include "exportname.h"
#include "outputfile.h"

#include <QBuffer>
#include <QDir>
#include <QSet>

namespace bilan {

namespace {

// Two names may differ only in characters a file name cannot hold: the second gets a number.
QString freeFileName(const QString& pupil, QSet<QString>& taken) {
    const QString name = exportFileName(bulletinPdf, {}, pupil, {}, {});
    QString candidate = name;
    for (int copy = 2; taken.contains(candidate.toCaseFolded()); ++copy) {
        candidate = QStringLiteral("%1 (%2).pdf").arg(name.chopped(4)).arg(copy);
    }
    taken.insert(candidate.toCaseFolded());
    return candidate;
}

} // namespace

BulletinInput bulletinInput(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            int pupil, const BulletinContext& context) {
    BulletinInput input{snapshot.pupils.value(pupil),
                        context.className,
                        context.period.from,
                        context.period.to,
                        {},
                        context.locale,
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
                             const BulletinContext& context, const QStringList& inputs) {
    BulletinBatch batch;
    if (!QDir().mkpath(folder)) {
        batch.failure = {ExportFailure::Kind::FolderNotMade, folder};
        return batch;
    }
    QSet<QString> taken;
    for (const int pupil : pupils) {
        const QString path =
            QDir(folder).filePath(freeFileName(snapshot.pupils.value(pupil), taken));
        QBuffer page;
        page.open(QIODevice::WriteOnly);
        const bool drawn = writeBulletin(page, bulletinInput(snapshot, chosen, pupil, context));
        batch.failure = writeDocument(
            {page.data(), {drawn ? ExportFailure::Kind::None : ExportFailure::Kind::PageNotDrawn}},
            path, QStringLiteral("le bulletin"), inputs);
        if (batch.failure.failed()) {
            return batch;
        }
        ++batch.written;
    }
    return batch;
}

} // namespace bilan
