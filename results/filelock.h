#pragma once

#include <QDeadlineTimer>
#include <QString>

namespace results {

// The file at `path`, through any link, open for reading under an exclusive advisory lock held
// while this lives. The lock is on the file itself, so taking it needs no read permission on
// its folder; a file replaced by a rename while we waited is opened again.
class FileLock {
  public:
    enum class State {
        Held,
        Missing,    // nothing at `path`, or its folder is missing
        CannotOpen, // the file may not be read
        NotAFile,   // a folder or another non-regular file has its name
        Busy,       // another process still held it at the deadline
    };

    FileLock(const QString& path, QDeadlineTimer deadline);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    int handle() const { return fd_; } // open for reading while held, else -1

  private:
    bool waitForLock(QDeadlineTimer deadline) const;
    void release();

    int fd_ = -1;
    State state_ = State::Missing;
};

} // namespace results
