// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfolders.h"

#include "nativepath.h"

#include <QDir>

namespace bilan {

namespace {

// Turns the path into native separators and then into its displayed form, for the sentences a
// teacher reads.
QString shown(const QString& path) {
    return displayedPath(QDir::toNativeSeparators(path));
}

} // namespace

bool ClassFolders::add(const QString& folder) {
    // A folder already open is neither added again nor rescanned.
    if (folders_.contains(folder)) {
        return false;
    }
    folders_ << folder;
    // Only the new folder is scanned; the others keep their last scans. The lists are then rebuilt
    // from every folder's scan.
    scan(folder);
    gather();
    return true;
}

void ClassFolders::rescan() {
    for (const QString& folder : std::as_const(folders_)) {
        scan(folder);
    }
    gather();
}

void ClassFolders::scan(const QString& folder) {
    scans_.insert(folder, scanClassFolder(folder));
}

// Rebuilds the files, the listed folders and the present set from the stored scans, following the
// order of `folders_`.
void ClassFolders::gather() {
    files_.clear();
    listed_.clear();
    present_.clear();
    // `present_` holds each path once, but `files_` keeps one entry per scan that lists a file.
    for (const QString& folder : std::as_const(folders_)) {
        const ClassScan& scan = scans_[folder];
        for (const FoundFile& file : scan.files) {
            files_.push_back(file);
            present_.insert(file.path);
        }
        listed_ << scan.folders;
    }
}

QStringList ClassFolders::problems() const {
    QStringList sentences;
    for (const QString& folder : folders_) {
        // Every folder in `folders_` was scanned by `add` or `rescan`, so this lookup finds a
        // stored scan.
        const ClassScan& scan = scans_[folder];
        // A scan that lists no folders means that the class folder itself could not be read. Its
        // other sentences are then skipped.
        if (scan.folders.isEmpty()) {
            sentences << QString::fromUtf8(
                             "Le dossier de classe %1 n'a pas pu être lu (absent, "
                             "remplacé ou protégé)\u202f; il est relu dès qu'il revient.")
                             .arg(shown(folder));
            continue;
        }
        for (const QString& unreadable : scan.unreadable) {
            sentences << QString::fromUtf8("%1 n'a pas pu être lu.").arg(shown(unreadable));
        }
        if (scan.cut) {
            sentences << QString::fromUtf8(
                             "%1 contient bien trop de fichiers pour une classe\u00a0: "
                             "seuls les premiers ont été lus.")
                             .arg(shown(folder));
        }
    }
    return sentences;
}

void ClassFolders::closed(const QString& path) {
    // Only a file opened because a class folder holds it is remembered as closed. Closing a file
    // opened by name records nothing.
    if (found_.remove(path)) {
        closed_.insert(path);
    }
}

QStringList ClassFolders::closedFiles() const {
    QStringList paths(closed_.begin(), closed_.end());
    // Sorting makes the order independent of the hash order of `QSet`.
    paths.sort();
    return paths;
}

} // namespace bilan
