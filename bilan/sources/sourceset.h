// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classfile.h"
#include "inotifywatch.h"
#include "pollingwatch.h"
#include "pupilgroups.h"
#include "snapshot.h"
#include "source.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>
#include <vector>

namespace bilan {

// The results files opened together, each a source, watched for changes by one watcher for
// them all, and the class folders whose results files are opened as they appear. Publishes a
// new snapshot after every change.
class SourceSet : public QObject {
    Q_OBJECT
  public:
    // Live: files read again as they change. Once: read once, as an export needs them.
    enum class Mode { Live, Once };

    explicit SourceSet(const QLocale& locale, Mode mode = Mode::Live, QObject* parent = nullptr);
    ~SourceSet() override;

    // A class file that add() read, its path as given, and the filters saved in it.
    struct ClassRead {
        QString path;
        ClassFilters filters;
    };

    // Opens each path unless it reaches a file already open, through whatever links: a folder
    // as a class folder, a ".classe" file as the class it holds, any other path as a file.
    // Returns the class files read, in the order given: each is read once, here.
    std::vector<ClassRead> add(const QStringList& paths);
    // Its folders and files, and the names it gives.
    void add(const Classe& classe);
    // What is open, as a class to save: its filters left to the caller.
    Classe classe() const;

    std::shared_ptr<const Snapshot> snapshot() const { return snapshot_; }

    // Pupils by name and files by path, which stay true while files come and go between a
    // choice and the action on it; a pupil or a file gone meanwhile is left alone.

    // Reads the file at `path` again with its dates in `form`, an index into `allDateForms()`.
    void pickDateForm(const QString& path, int form);
    // Names pupil `pupil` `name`; a pupil already so named takes its files. An empty name
    // gives each file its own name back.
    void renamePupil(const QString& pupil, const QString& name);
    // Closes the file at `path`, or every file of pupil `pupil`; a file found in a class folder
    // stays closed while the set lives.
    void closeFile(const QString& path);
    void closePupil(const QString& pupil);

  signals:
    void changed(); // a new snapshot

  private:
    bool open(const QString& path);
    void addFolder(const QString& folder);
    void opened(const std::vector<int>& added);
    void close(std::vector<int> sources);
    std::vector<int> sourcesOf(const QString& pupil) const; // the files of the snapshot's pupil
    void watch(const std::vector<int>& sources);
    void watchFolders(const QStringList& folders);
    void rewatch();
    void changedOnDisk(const QString& path);
    void reloadPending();
    void rescan();
    void publish();

    QLocale locale_;
    Mode mode_;
    std::vector<std::unique_ptr<Source>> sources_;
    QStringList autoNames_; // one per source, the name its path gives
    QSet<QString> paths_;
    QHash<QString, int> byIdentity_; // "device:inode" of every file read
    QStringList labels_;
    int duplicates_ = 0;
    QStringList problems_;
    QStringList folders_;          // class folders, absolute
    QStringList files_;            // files opened by name, absolute
    QSet<QString> found_;          // files opened because a class folder holds them
    QSet<QString> closed_;         // files found so but closed since
    QMap<QString, QString> names_; // a file's path to the name the teacher gave its pupil
    QMap<QString, int> dateForms_; // a file's path to the date form a class file picked
    DuplicateCounter counter_;
    std::shared_ptr<const Snapshot> snapshot_;

    InotifyWatcher watcher_;
    PollingWatcher poller_; // for files on file systems whose changes inotify cannot hear of
    QHash<QString, std::vector<int>> watchers_; // a watched file or folder, and its sources
    QHash<int, QString> watchedFolder_;
    QSet<QString> classFolders_; // the folders below the class folders, watched
    QSet<int> pending_;
    QTimer settle_;
    QElapsedTimer waiting_; // since the first change not read yet
    QTimer rescan_;
};

} // namespace bilan
