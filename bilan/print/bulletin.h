// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classaims.h"
#include "pagedtable.h"
#include "tally.h"

#include <QDate>
#include <QString>

#include <vector>

class QIODevice;
class QPagedPaintDevice;

namespace bilan {

// Everything one pupil's bulletin shows; nothing in it names anyone else.
struct BulletinInput {
    QString pupil;
    QString className;          // empty when the pupil was not read as part of a class
    QDate from;                 // the period; a null date stands for the first session
    QDate to;                   // and for the last
    std::vector<Tally> tallies; // this pupil's, in the period
    QDate printed;
    ClassAims aims; // the class's thresholds and weekly aim
};

// What a bulletin says, in the order it says it; its charts and calendar aside.
struct BulletinWords {
    QString about;   // the class and the period: "Classe : 5B  ·  Période : du …"
    QString summary; // the pupil's activity over the period
    QString aims;    // the mark for the school report and the weeks the aim was met
    PlainTable clefs;
    QString levelRule; // the footnote of the clefs' "Niveau atteint" column
};
BulletinWords bulletinWords(const BulletinInput& input);

// A bulletin's title, in its metadata: "Bulletin – Léa Martin".
QString bulletinTitle(const QString& pupil);

// Each bulletin on a page of its own of `device`, in the order given. False when they could not
// be drawn. A PDF and a printer are given the same pages.
bool drawBulletins(QPagedPaintDevice& device, const std::vector<BulletinInput>& inputs);

// The bulletin, one A4 page in PDF, written to `device`, open for writing. False when the page
// could not be drawn; whether every byte reached its file is the caller's to check.
bool writeBulletin(QIODevice& device, const BulletinInput& input);

} // namespace bilan
