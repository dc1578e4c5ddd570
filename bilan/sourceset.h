#pragma once

#include "source.h"
#include "tally.h"

#include <QLocale>
#include <QObject>
#include <QStringList>

#include <vector>

namespace bilan {

// The results files opened together, each a source, and their tallies side by side.
class SourceSet : public QObject {
    Q_OBJECT
  public:
    explicit SourceSet(const QLocale& locale, QObject* parent = nullptr);

    // Opens `path` unless it is already open; false when it was.
    bool add(const QString& path);

    const std::vector<Source*>& sources() const { return sources_; }
    QStringList labels() const { return labels_; }
    // Every source's, in order; a single source's own list, not a copy.
    const std::vector<Tally>& tallies() const {
        return sources_.size() == 1 ? sources_.front()->outcome().tallies : tallies_;
    }
    int unreadCount() const;

  signals:
    void changed(); // after a source was added or read again

  private:
    void gather();

    QLocale locale_;
    std::vector<Source*> sources_;
    QStringList labels_;
    std::vector<Tally> tallies_;
};

} // namespace bilan
