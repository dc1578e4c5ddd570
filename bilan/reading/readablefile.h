// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "opening.h"

#include <QString>

#include <sys/types.h>

#include <cstdint>

namespace bilan {

// What a path given as a results file turned out to be.
enum class FileState { Read, Missing, Unreadable, Folder, Pipe, Device, Socket, LinkLoop };

// A file told apart from every other by its device and inode, whatever path reaches it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The sentence saying what is wrong with `shown` in `state`; empty for a file read.
QString fileStateSentence(FileState state, const QString& shown, Opening opening);

// A results file opened for reading only. A pipe or a device is never read: opening does not
// wait for a writer, and the state says what the path is.
class ReadableFile {
  public:
    explicit ReadableFile(const QString& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    FileState state() const { return state_; }
    FileIdentity identity() const { return identity_; }
    std::int64_t size() const { return size_; }
    std::int64_t modified() const { return modified_; } // nanoseconds since the epoch

    bool seek(std::int64_t offset);
    // Bytes read into `buffer`, 0 at the end, -1 on an error.
    std::int64_t read(char* buffer, std::int64_t size);

  private:
    int fd_ = -1;
    FileState state_ = FileState::Missing;
    FileIdentity identity_;
    std::int64_t size_ = 0;
    std::int64_t modified_ = 0;
};

} // namespace bilan
