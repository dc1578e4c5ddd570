// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bulletin.h"
#include "exportfailure.h"
#include "periods.h"
#include "snapshot.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace bilan {

// What every bulletin of one batch shares.
struct BulletinContext {
    QString className; // empty when the pupils were not read as a class
    DateRange period;  // null ends: from the first session, to the last
    QLocale locale;
    QDate printed;
};

// One pupil's tallies among `chosen`, with the context, ready to draw.
BulletinInput bulletinInput(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            int pupil, const BulletinContext& context);

struct BulletinBatch {
    int written = 0;
    ExportFailure failure; // why the batch stopped; none when every bulletin was written
};

// One PDF per pupil of `pupils` in `folder` (made when missing), each named after its pupil
// ("Bulletin Léa Martin.pdf") and holding that pupil only. No file of `inputs` is ever
// written over.
BulletinBatch writeBulletins(const QString& folder, const Snapshot& snapshot,
                             const std::vector<TallyRef>& chosen, const std::vector<int>& pupils,
                             const BulletinContext& context, const QStringList& inputs);

} // namespace bilan
