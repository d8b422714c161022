/*
 * Reads a regular file into memory under a size limit and sorts failures into kinds the caller can
 * act on. ReadWholeFile opens first and then examines the open descriptor, so the checks and the
 * reads concern the same file even if the path is replaced meanwhile. The size is tested twice,
 * once as reported and again as the chunks arrive.
 */
#include "platform/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace nw {

namespace {

std::string KindOfEntry(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

Failure<ReadFailure> Unopenable(std::string message) {
    return Fail(ReadFailure{ReadFailure::Kind::kUnopenable, std::move(message)});
}

// Closes the descriptor whatever path the read takes.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Whole mebibytes, rounded down: 3000000 bytes reads as "2 MiB".
std::string MiB(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

Result<std::vector<std::byte>, ReadFailure> ReadWholeFile(const std::filesystem::path& path,
                                                          std::size_t maxBytes) {
    const std::string shown = "'" + path.string() + "'";
    // Non-blocking, so a FIFO in the file's place cannot hang the open; reads of a regular
    // file ignore the flag.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        // Kept because the lstat below may overwrite errno, and the later branches still need the
        // reason open gave.
        const int openError = errno;
        struct stat link {};
        // A dangling link also fails with ENOENT. lstat looks at the link itself, which tells it
        // from a name that is absent; it must not count as missing, since something does stand in
        // that place.
        if (openError == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code error;
            const auto target = std::filesystem::read_symlink(path, error);
            return Unopenable(shown + " is a link to '" + target.string() +
                              "', which does not exist");
        }
        if (openError == ENOENT) {
            return Fail(ReadFailure{ReadFailure::Kind::kMissing, shown + ": no such file"});
        }
        return Unopenable(shown + " cannot be opened: " + std::strerror(openError));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return Unopenable(shown + " cannot be examined: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Unopenable(shown + " is " + KindOfEntry(info.st_mode) + ", not a file");
    }
    const auto tooLarge = [&](const std::string& size) {
        return Fail(ReadFailure{ReadFailure::Kind::kTooLarge,
                                shown + " holds " + size +
                                    " bytes, far more than any such file (at most " +
                                    MiB(maxBytes) + ")"});
    };
    // Refuses before anything is reserved, so a huge file costs no memory. A file of exactly
    // maxBytes passes.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge(std::to_string(info.st_size));
    }
    // Read in chunks rather than trusting the size taken before the read: the file may change.
    std::vector<std::byte> bytes;
    // Only a hint that saves regrowing; the loop below decides the real length, shorter or longer.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::byte chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return Unopenable(shown + ": read failed after " + std::to_string(bytes.size()) +
                              " bytes: " + std::strerror(errno));
        }
        if (got == 0) {
            return bytes;
        }
        // Tested before the append. With a limit of 100000, a first chunk of 65536 fits, and a
        // second of 40000 would make 105536 and is refused.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            return tooLarge("more than " + std::to_string(maxBytes));  // it grew while read
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

}  // namespace nw
