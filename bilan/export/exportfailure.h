// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "opening.h"

#include <QString>
#include <QtGlobal>

#include <utility>

namespace bilan {

// Why an export, or one of its files, was not written.
struct ExportFailure {
    enum class Kind {
        None,
        OutputIsInput,   // the output is one of the results files read, which stays as it is
        System,          // the system refused the write: `error` says why
        ReportNotDrawn,  // Qt could not draw the report
        PageNotDrawn,    // Qt could not draw a bulletin's page
        WorkbookNotMade, // libxlsxwriter could not make the workbook
        WorkbookTooLong, // `count` tallies, more than a sheet holds
        FolderNotMade,   // the folder at `path` could not be made
        Link,            // a symbolic link is at the name, and an export never follows one
        NoReader,        // a pipe that nobody reads, which a write would wait on for ever
        NotAFile,        // a block device, a socket: nothing an export writes to
        Stalled,         // the pipe's reader took nothing for `count` seconds
        NameTaken,       // the name and every numbered copy of it are taken
    };
    ExportFailure() = default;
    ExportFailure(Kind kind, QString path = {}, QString document = {}, int error = 0,
                  qint64 count = 0)
        : kind(kind), path(std::move(path)), document(std::move(document)), error(error),
          count(count) {}

    Kind kind = Kind::None;
    QString path;     // the file or folder not written
    QString document; // what the file is, "le fichier CSV", "le bulletin"; empty when unsaid
    int error = 0;    // System: the errno
    qint64 count = 0; // WorkbookTooLong: the tallies chosen; Stalled: the seconds waited

    bool failed() const { return kind != Kind::None; }
};

// The failure as one French sentence, its full stop included; empty for none.
QString failureSentence(const ExportFailure& failure, Opening opening);

} // namespace bilan
