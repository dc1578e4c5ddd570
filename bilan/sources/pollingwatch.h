// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

#include <cstdint>

namespace bilan {

// Whether a file system of type `magic` (statfs's f_type) changes without inotify hearing of
// it: a network or cluster file system, or FUSE, changed from another machine or process.
bool changesEscapeInotify(std::uint32_t magic);

// Whether `path`, or the nearest folder above it that exists, lies on such a file system.
bool needsPolling(const QString& path);

// How often the polled files are looked at, in milliseconds.
constexpr int pollInterval = 2000;

// Watches files by looking at them every `intervalMs` (`pollInterval` but in tests): device,
// inode, size, modification and change times. A hung network mount stalls the poll as it would
// any read of the file.
class PollingWatcher : public QObject {
    Q_OBJECT
  public:
    explicit PollingWatcher(QObject* parent = nullptr, int intervalMs = pollInterval);

    // The file's state now is what the next poll compares with; a missing file is watched too.
    void addPath(const QString& path);
    void removePath(const QString& path);
    QStringList paths() const { return files_.keys(); }

  signals:
    // At most once per poll and file: written, replaced, created or removed since the last one.
    void fileChanged(const QString& path);

  private:
    struct FileState {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modified = 0; // nanoseconds
        std::int64_t changed = 0;  // nanoseconds
        bool operator==(const FileState&) const = default;
    };
    static FileState stateOf(const QString& path);
    void poll();

    QHash<QString, FileState> files_;
    QTimer timer_;
};

} // namespace bilan
