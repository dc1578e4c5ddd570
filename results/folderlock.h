#pragma once

#include <QString>

namespace results {

// Holds an exclusive advisory lock on a folder while it lives, waiting for other holders.
// The folder, unlike a file that is replaced by a rename, stays the same for every process.
class FolderLock {
  public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; } // false when the folder cannot be opened

  private:
    int fd_;
};

} // namespace results
