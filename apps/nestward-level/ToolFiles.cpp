/*
 * Reads whole files and replaces files through POSIX calls, handing failures back as text instead
 * of throwing. A descriptor wrapper closes files on every early return, and both directions retry
 * calls that a signal interrupted. Writing goes in a fixed order: temporary file, data,
 * permissions, close, rename; the first error is the one reported.
 */
#include "ToolFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace nw {

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close can be reported; returns errno or 0.
    int Close() {
        // A close can report a write error that was held back until now. Setting fd_ to -1 keeps
        // the destructor from closing the same number again, which might by then belong to another
        // file.
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

std::optional<std::string> WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemError(errno);
        }
        // write may accept only part of the data. If 4 of 10 bytes were taken, the span shrinks to
        // the remaining 6 and the loop goes on; an empty span ends it without a call.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// The permissions a newly created file would get: rw for everyone the umask allows.
mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Result<std::vector<std::byte>, std::string> ReadWholeFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return Fail(SystemError(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return Fail(SystemError(errno));
    }
    // Opening a folder for reading succeeds on POSIX systems, so it is caught here, where the
    // message can be clear.
    if (S_ISDIR(info.st_mode)) {
        return Fail(std::string("is a folder, not a file"));
    }
    std::vector<std::byte> bytes;
    std::byte buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(SystemError(errno));
        }
        if (got == 0) {
            return bytes;
        }
        // Checked before the block is added, so the vector never grows beyond the limit; a file of
        // exactly the limit is accepted. Counting what was really read does not depend on the size
        // that fstat gave.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxInputBytes) {
            return Fail("larger than " + std::to_string(kMaxInputBytes >> 20) +
                        " MiB; not a level, progress or level source file");
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const std::byte> bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // For "out/a.dat" this is "out/.a.dat.tmp-XXXXXX". mkstemp replaces the X's in place, so temp
    // holds the real name afterwards. Staying in the target's folder keeps the rename within one
    // file system.
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    FileDescriptor file(::mkstemp(temp.data()));
    if (file.get() < 0) {
        return "cannot create a file in " + folder.string() + ": " + SystemError(errno);
    }
    std::optional<std::string> error = WriteAll(file.get(), bytes);
    // mkstemp creates the file readable by its owner only, and the rename would carry that over to
    // the target.
    if (!error && ::fchmod(file.get(), NewFileMode()) != 0) {
        error = SystemError(errno);
    }
    // Closes even after an earlier error but keeps that error's message. This must come before the
    // rename, so that a failed close cannot replace a good file.
    if (const int closeError = file.Close(); !error && closeError != 0) {
        error = SystemError(closeError);
    }
    if (!error && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = SystemError(errno);
    }
    if (error) {
        ::unlink(temp.c_str());
    }
    return error;
}

}  // namespace nw
