// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bulletin.h"
#include "exportfailure.h"
#include "opening.h"
#include "periods.h"
#include "snapshot.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace bilan {

// What every bulletin of one batch shares.
struct BulletinContext {
    QString className; // empty when the pupils were not read as a class
    DateRange period;  // null ends: from the first session, to the last
    QDate printed;
};

// One pupil's tallies among `chosen`, with the context, ready to draw.
BulletinInput bulletinInput(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            int pupil, const BulletinContext& context);

// A bulletin written under another name than its own.
struct RenamedBulletin {
    enum class Why {
        Taken,   // something was there already: a file, a link, a pipe
        TooLong, // its own name does not fit in a file name
    };
    Why why;
    QString wanted;  // its own name, "Bulletin Léa Martin.pdf"
    QString written; // the name it has, "Bulletin Léa Martin (2).pdf"
};

// The renaming as one French sentence, its full stop included.
QString renamedSentence(const RenamedBulletin& renamed, Opening opening);

struct BulletinBatch {
    int written = 0;
    std::vector<ExportFailure> failures;  // the folder not made, or each bulletin not written
    std::vector<RenamedBulletin> renamed; // in the order written

    bool failed() const { return !failures.empty(); }
};

// What the batch has to say beyond its count: each bulletin renamed, then each failure, one
// sentence apiece.
QStringList batchSentences(const BulletinBatch& batch, Opening opening);

// One PDF per pupil of `pupils` in `folder` (made when missing), each named after its pupil
// ("Bulletin Léa Martin.pdf") and holding that pupil only. Nothing already in the folder is
// ever replaced or written through: a name taken gets a number, " (2)", " (3)"…, and one too
// long is shortened. A bulletin that cannot be written does not stop the others.
BulletinBatch writeBulletins(const QString& folder, const Snapshot& snapshot,
                             const std::vector<TallyRef>& chosen, const std::vector<int>& pupils,
                             const BulletinContext& context);

} // namespace bilan
