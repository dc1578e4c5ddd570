// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pollingwatch.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;

namespace bilan {

// Watches files and folders on one inotify instance for them all, so that adding n paths
// costs n steps and the user's other programs keep their instances. A path on a network or
// FUSE file system, or one it cannot watch that way, is polled instead, by one timer for them
// all; when the cause is the system's limit on watches or instances, that is told once on
// standard error.
class InotifyWatcher : public QObject {
    Q_OBJECT
  public:
    explicit InotifyWatcher(QObject* parent = nullptr);
    ~InotifyWatcher() override;
    InotifyWatcher(const InotifyWatcher&) = delete;
    InotifyWatcher& operator=(const InotifyWatcher&) = delete;

    // The paths that could not be watched because they are missing; a path watched already
    // is left as it is.
    QStringList addPaths(const QStringList& paths);
    bool removePath(const QString& path);
    QStringList paths() const { return watched_.keys(); }
    QStringList polledPaths() const { return polled_.paths(); }

  signals:
    // A file written, its attributes changed, or its path given to another file.
    void fileChanged(const QString& path);
    // An entry of the folder created, removed or renamed, or the folder itself moved.
    void directoryChanged(const QString& path);

  private:
    struct Watch {
        int descriptor = -1; // -1 when polled
        bool folder = false;
    };
    // The paths changed in one batch of events, each once.
    struct Changes {
        QSet<QString> files;
        QSet<QString> folders;
    };

    bool add(const QString& path);
    bool watchWithInotify(const QString& path, Watch& watch);
    void poll(const QString& path, Watch& watch, const char* why);
    void forget(const QString& path, int descriptor);
    void rewatch(const QString& path);
    void readEvents();
    void polledChanged(const QString& path);

    int inotify_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QHash<QString, Watch> watched_;
    QHash<int, QStringList> pathsOf_; // several when links lead to one file
    PollingWatcher polled_;
    bool toldPolling_ = false;
};

} // namespace bilan
