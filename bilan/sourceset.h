#pragma once

#include "inotifywatch.h"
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
// them all. Publishes a new snapshot after every change.
class SourceSet : public QObject {
    Q_OBJECT
  public:
    // Live: files read again as they change. Once: read once, as an export needs them.
    enum class Mode { Live, Once };

    explicit SourceSet(const QLocale& locale, Mode mode = Mode::Live, QObject* parent = nullptr);
    ~SourceSet() override;

    // Opens each path unless it reaches a file already open, through whatever links.
    void add(const QStringList& paths);

    std::shared_ptr<const Snapshot> snapshot() const { return snapshot_; }

    // Reads source `source` of the snapshot again with its dates in `form`, an index into
    // `allDateForms()`.
    void pickDateForm(std::size_t source, int form);

  signals:
    void changed(); // a new snapshot

  private:
    bool open(const QString& path);
    void watch(const std::vector<int>& sources);
    void changedOnDisk(const QString& path);
    void reloadPending();
    void publish();

    QLocale locale_;
    Mode mode_;
    std::vector<std::unique_ptr<Source>> sources_;
    QSet<QString> paths_;
    QHash<QString, int> byIdentity_; // "device:inode" of every file read
    QStringList labels_;
    int duplicates_ = 0;
    std::shared_ptr<const Snapshot> snapshot_;

    InotifyWatcher watcher_;
    QHash<QString, std::vector<int>> watchers_; // a watched file or folder, and its sources
    QHash<int, QString> watchedFolder_;
    QSet<int> pending_;
    QTimer settle_;
    QElapsedTimer waiting_; // since the first change not read yet
};

} // namespace bilan
