// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classscan.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace bilan {

// The class folders open and what their last scans found: the results files in them, those
// the teacher closed since (they stay closed), and sentences for what could not be read.
class ClassFolders {
  public:
    // Adds `folder` (absolute) and scans it; false when it is open already.
    bool add(const QString& folder);
    // Scans every class folder again.
    void rescan();

    const QStringList& folders() const { return folders_; }
    // What the last scans found: files, and the folders listed, to watch.
    const std::vector<FoundFile>& files() const { return files_; }
    const QStringList& listed() const { return listed_; }
    bool holds(const QString& path) const { return present_.contains(path); }
    // Sentences for what the last scans could not read: a class folder gone, a subfolder or a
    // file that cannot be opened, a folder too full to be a class.
    QStringList problems() const;

    // A file of a class folder, as the set of files opens or closes it.
    void opened(const QString& path) { found_.insert(path); }
    bool isFound(const QString& path) const { return found_.contains(path); }
    // Closed by the teacher: stays closed while the set lives. Gone from its folder: opened
    // again when it comes back.
    void closed(const QString& path);
    void gone(const QString& path) { found_.remove(path); }
    bool wasClosed(const QString& path) const { return closed_.contains(path); }
    // A class file's closed files, kept closed before any scan finds them; and one opened again.
    void keepClosed(const QString& path) { closed_.insert(path); }
    void reopened(const QString& path) { closed_.remove(path); }
    QStringList closedFiles() const; // sorted

  private:
    void scan(const QString& folder);
    void gather();

    QStringList folders_;
    QHash<QString, ClassScan> scans_; // the last scan of each class folder
    std::vector<FoundFile> files_;
    QStringList listed_;
    QSet<QString> present_;
    QSet<QString> found_;  // files opened because a class folder holds them
    QSet<QString> closed_; // files found so but closed since
};

} // namespace bilan
