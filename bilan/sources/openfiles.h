// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readablefile.h"
#include "source.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace bilan {

// The results files open, in the order opened, each once whatever path or link reaches it: a
// source number is its place here, and the sources after a closed one move down.
class OpenFiles {
  public:
    explicit OpenFiles(const QLocale& locale) : locale_(locale) {}

    std::size_t size() const { return sources_.size(); }
    Source& operator[](std::size_t s) { return *sources_[s]; }
    const Source& operator[](std::size_t s) const { return *sources_[s]; }
    int indexOf(const QString& path) const; // -1 when not open
    bool holds(FileIdentity identity) const;
    QStringList paths() const;

    // Opens and reads the file at `path` (absolute) as the last source, `named` when opened by
    // its name rather than found in a class folder, its dates in `dateForm` (an index into
    // `allDateForms()`) when not -1. False when that path, or the file it reaches, is open
    // already: a duplicate, counted.
    bool open(const QString& path, bool named, int dateForm = -1);
    // Closes the sources at `indices`; those after them are renumbered, tallies and all.
    void close(std::vector<int> indices);
    // Reads source `s` again; true when what it gives changed.
    bool reload(int s);

    const QString& autoName(std::size_t s) const { return autoNames_[s]; }
    bool named(const QString& path) const { return named_.contains(path); }
    QStringList namedPaths() const;    // in the order opened
    const QStringList& labels() const; // one per source, telling the files apart
    int duplicates() const { return duplicates_; }

  private:
    void identify(std::size_t s);

    QLocale locale_;
    std::vector<std::unique_ptr<Source>> sources_;
    QStringList autoNames_; // one per source, the name its path gives
    QHash<QString, int> byPath_;
    QHash<QString, int> byIdentity_; // "device:inode" of every file read
    QSet<QString> named_;
    int duplicates_ = 0;
    mutable QStringList labels_;
    mutable bool labelled_ = true;
};

} // namespace bilan
