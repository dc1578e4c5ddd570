// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readablefile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace bilan {

struct FoundFile {
    QString path;
    FileIdentity id;
};

struct ClassScan {
    std::vector<FoundFile> files; // in the order met: names sorted, a folder's files first
    QStringList folders;          // the folders listed, `folder` first
    QStringList unreadable;       // folders that could not be listed, .txt files not opened
    bool cut = false;             // `maxEntries` reached: the files found so far only
};

// Entries looked at before a scan gives up, so that a folder picked by mistake (a whole disk)
// ends in a bounded time.
constexpr std::int64_t maxScanEntries = 1'000'000;

// Every results file below `folder`, `folder` itself included, each once by its device and
// inode, its path holding the name's own bytes (pathFromNative). Links are followed only when
// they lead inside `folder`, each folder listed once, so a loop of links ends; hidden entries
// (a trash folder, for one) are skipped.
ClassScan scanClassFolder(const QString& folder, std::int64_t maxEntries = maxScanEntries);

// Whether a file named `name` is a results file: "Résultats.txt" (any case), or a ".txt"
// whose first line, read by `firstBytes`, is the drill's header.
bool isResultsFileName(const QString& name);
bool startsWithHeader(QByteArrayView firstBytes);

// Bytes enough to hold the header line, a byte-order mark and its line end.
constexpr qsizetype headerProbeSize = 64;

} // namespace bilan
