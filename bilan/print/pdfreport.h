// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"
#include "pagedtable.h"
#include "snapshot.h"
#include "tallyfilter.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace bilan {

// What the teacher's report says about itself, beside the tallies it draws.
struct ClassReport {
    QString subject;    // what was read, in a few words: "Classe 6B, 25 élèves", "3 fichiers"
    TallyFilter filter; // its clef, level and period are stated; its source is not
    QLocale locale;
    QDate printed;
    // One row per pupil, drawn first when there are several; outlives the report.
    const CellTable* overview = nullptr;
    QString className; // empty when the tallies were not read as a class
};

// The report's title, on its first page and in its metadata: "Bilan des résultats – 5B".
QString reportTitle(const QString& className);

// The report on as many pages of `device` as it needs: the overview, the average over time and
// the totals by clef and level of the chosen tallies. False when nothing could be drawn. A PDF
// and a printer are given the same pages.
bool drawReport(QPagedPaintDevice& device, const Snapshot& snapshot,
                const std::vector<TallyRef>& chosen, const ClassReport& report);
// The report as the bytes of a PDF; nothing when Qt could not draw it.
std::optional<QByteArray> pdfReport(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const ClassReport& report);

} // namespace bilan
