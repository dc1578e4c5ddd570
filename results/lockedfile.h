// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

namespace results {

// The file at `path` (file-system bytes), through any link, open for reading and appending
// under an exclusive advisory lock held while this lives. The lock and every write go through
// this one descriptor, so the file locked is the file written.
class LockedFile {
  public:
    enum class State {
        Held,
        Missing,    // nothing at `path`, or its folder is missing
        Unreadable, // the file may not be read
        Unwritable, // the file may be read but not written, is not a regular file, or another
                    // process still held it at the deadline
    };

    LockedFile(const QByteArray& path, QDeadlineTimer deadline);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    State state() const { return state_; }
    int handle() const { return fd_; } // open while held, else -1

  private:
    State open(const QByteArray& path);
    bool waitForLock(QDeadlineTimer deadline) const;
    void release();

    int fd_ = -1;
    State state_ = State::Missing;
};

} // namespace results
