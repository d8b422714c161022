/*
 * Locks a folder with flock on a descriptor of the folder itself and ties that lock to one
 * object's life. Take opens, locks without waiting and wraps the descriptor; moving passes it on
 * and leaves -1 behind, so a single object closes it.
 */
#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace nw {

Result<DataFolderLock, std::string> DataFolderLock::Take(const std::string& folder) {
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise
    // share the lock and hold it after this object is gone.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Fail("cannot open the data folder '" + folder +
                    "' to lock it: " + std::strerror(errno));
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close may overwrite errno before the message is built.
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Fail("another game is running on the data folder '" + folder +
                        "'; only one may use it at a time, so this one stops and changes "
                        "nothing");
        }
        return Fail("cannot lock the data folder '" + folder + "': " + std::strerror(error));
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the lock
    }
}

}  // namespace nw
