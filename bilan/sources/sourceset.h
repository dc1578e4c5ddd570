// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classfile.h"
#include "classfolders.h"
#include "openfiles.h"
#include "snapshot.h"
#include "snapshotpublisher.h"
#include "sourcewatch.h"

#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

namespace bilan {

// The results files opened together and the class folders whose results files are opened as
// they appear, watched for changes while live. Publishes a new snapshot after every change.
class SourceSet : public QObject {
    Q_OBJECT
  public:
    // Live: files read again as they change. Once: read once, as an export needs them.
    enum class Mode { Live, Once };

    explicit SourceSet(const QLocale& locale, Mode mode = Mode::Live, QObject* parent = nullptr);
    ~SourceSet() override;

    // A class file that add() read, its path as given, and the filters, terms, thresholds and
    // aim saved in it.
    struct ClassRead {
        QString path;
        TallyFilter filters;
        SchoolCalendar calendar;
        ClassAims aims;
    };

    // Opens each path unless it reaches a file already open, through whatever links: a folder
    // as a class folder, a ".classe" file as the class it holds (and a class file it lists as
    // a class too), any other path as a file. Returns the class files given that were read, in
    // the order given: each is read once, here.
    std::vector<ClassRead> add(const QStringList& paths);
    // Its folders and files, and the names it gives.
    void add(const Classe& classe);
    // What is open, as a class to save: its filters left to the caller.
    Classe classe() const;

    std::shared_ptr<const Snapshot> snapshot() const { return snapshot_; }
    // The paths watched now: the files open, their folders, the class folders.
    QStringList watchedPaths() const { return watch_.paths(); }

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

    // What an undone change needs, by path. The files open of pupil `pupil`.
    QStringList filesOf(const QString& pupil) const;
    // The name the teacher gave each of `paths` that has one.
    QMap<QString, QString> givenNames(const QStringList& paths) const;
    // Gives each of `paths` its name in `names`, or its own name back when it has none there.
    void giveNames(const QStringList& paths, const QMap<QString, QString>& names);
    void closeFiles(const QStringList& paths);
    // Opens again files closed by the teacher, with the names they had.
    void reopenFiles(const QStringList& paths, const QMap<QString, QString>& names);
    // The date form picked for the file at `path`; -1 for none.
    int dateFormOf(const QString& path) const { return dateForms_.value(path, -1); }

  signals:
    void changed(); // a new snapshot

  private:
    bool readClass(const QString& path, Classe& into, QSet<QString>& read);
    bool open(const QString& path, bool named);
    // The name the file of source `s` gets from its path alone, without the accounts.
    QString nameWithoutAccounts(std::size_t s) const;
    void openFound();
    void close(const std::vector<int>& sources, bool byTeacher);
    std::vector<int> sourcesOf(const QString& pupil) const; // the files of the snapshot's pupil
    void settled(const QStringList& files, bool classesChanged);
    void rescan();
    void publish();

    Mode mode_;
    OpenFiles files_;
    ClassFolders classes_;
    SourceWatch watch_;
    SnapshotPublisher publisher_;
    QMap<QString, QString> names_; // a file's path to the name the teacher gave its pupil
    QMap<QString, int> dateForms_; // a file's path to the date form a class file picked
    QStringList problems_;         // French sentences: class files not read
    std::shared_ptr<const Snapshot> snapshot_;
};

} // namespace bilan
