#pragma once

#include "resultsreader.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

namespace bilan {

// One results file, read without ever writing it, and read again when it changes: in place
// (only the new lines are read) or replaced through a rename.
class Source : public QObject {
    Q_OBJECT
  public:
    Source(QString path, std::uint16_t index, const QLocale& locale, QObject* parent = nullptr);

    QString path() const { return path_; }
    bool exists() const { return exists_; }
    bool readable() const { return readable_; }
    const ReadOutcome& outcome() const { return outcome_; }

    void load(); // reads what changed since the last load
    // Reads the file again with its dates in `form`, an index into `allDateForms()`.
    void pickDateForm(int form);
    int pickedDateForm() const { return pickedForm_; }

  signals:
    void changed();

  private:
    void startOver();
    void readRest(QFile& file);
    void readWholeLines(const char* data, qsizetype size);
    void watch();
    void dropPartialLine();

    QString path_;
    std::uint16_t index_;
    QLocale locale_;
    int pickedForm_ = -1;
    ResultsReader reader_;
    ReadOutcome outcome_;
    bool exists_ = false;
    bool readable_ = true;

    // Bytes read up to the last whole line, and what they ended with, to tell an append
    // from a rewrite.
    qint64 offset_ = 0;
    QByteArray lastBytes_;
    // A last line without its end yet: read, but read again next time.
    std::size_t wholeTallies_ = 0;
    std::size_t wholeUnread_ = 0;
    int wholeUnreadCount_ = 0;
    int wholeLines_ = 0;

    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace bilan
