// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exportformat.h"
#include "periods.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bilan {

struct ExportRequest {
    ExportFormat format;
    QString path; // "-" for the standard output
};

// What the command line asks for: the window, or exports written without one.
struct CommandLine {
    std::vector<ExportRequest> exports; // in the order given
    QString bulletins;                  // the folder for one bulletin per pupil; empty for none
    QStringList files; // results files, class folders and class files; none means the user's own
    QString error;     // a sentence for the user when the line cannot be followed
    bool help = false;
    // --periode, or --du and --au (null: open); none given, a class file's period holds.
    std::optional<PeriodPreset> period;
    QDate from;
    QDate to;

    bool exporting() const { return !exports.empty() || !bulletins.isEmpty(); }
    bool periodGiven() const { return period || from.isValid() || to.isValid(); }
    // A PDF report or bulletins: charts, drawn by Qt Charts, whose items need QApplication.
    bool drawsCharts() const;
};

CommandLine parseCommandLine(const QStringList& arguments); // arguments without the program
QString usage();

} // namespace bilan
