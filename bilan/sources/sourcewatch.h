// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inotifywatch.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace bilan {

// Tells which open files and class folders changed on disk, once a burst of changes settles.
// Each file is watched by its path, with the folder that tells when it appears or is replaced;
// each class folder with the folder above it, so that a class folder moved away and back is
// seen. Paths are added and removed one by one: a file let go touches no other file's watch.
class SourceWatch : public QObject {
    Q_OBJECT
  public:
    explicit SourceWatch(QObject* parent = nullptr);

    // Watches the file at `path` (absolute) afresh: a rename may have put another file there.
    void watchFile(const QString& path);
    void unwatchFile(const QString& path);
    // The folders a class folder's scan listed, and the class folders themselves, which may be
    // missing now: each watched until the set goes, whatever comes and goes at its path.
    void watchClassFolders(const QStringList& folders);
    void watchClassRoot(const QString& root);
    // Every path watched now, by inotify or by polling.
    QStringList paths() const;

  signals:
    // The files whose own path or folder changed, and whether a class folder did.
    void settled(const QStringList& files, bool classesChanged);

  private:
    void holdFolder(const QString& folder, const QString& file);
    void releaseFolder(const QString& folder, const QString& file);
    void changedOnDisk(const QString& path);
    void settle();

    InotifyWatcher watcher_;
    QSet<QString> files_;
    QHash<QString, QString> folderOf_;      // a file's path, and the folder watched for it
    QHash<QString, QSet<QString>> filesIn_; // a folder watched for files, and those files
    QSet<QString> classFolders_;            // below the class folders, and above each
    QSet<QString> pendingFiles_;
    bool classesChanged_ = false;
    QTimer settle_;
    QElapsedTimer waiting_; // since the first change not told yet
};

} // namespace bilan
