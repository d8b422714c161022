#pragma once
// One game per data folder: the lock on the folder, held for as long as this object lives.
// Two games saving into one folder would write each other's progress over, so the second one
// to start must refuse to run. The lock is the kernel's (flock on the folder itself): it needs
// no file of its own, and it goes with the process however that ends.

#include <string>

#include "platform/core/Result.h"

namespace nw {

class DataFolderLock {
  public:
    // Takes the lock, or says why not: another process holds it, or the folder cannot be
    // opened.
    static Result<DataFolderLock, std::string> Take(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace nw
