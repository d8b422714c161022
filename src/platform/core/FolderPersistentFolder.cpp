#include "platform/core/FolderPersistentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/FileName.h"
#include "platform/core/FileReader.h"

namespace nw {
namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// A refusal of a name, or none when it is a plain name.
std::optional<std::string> Refusal(std::string_view name) {
    if (auto refusal = CheckPlainFileName(name)) {
        return "persistent folder: " + *refusal;
    }
    return std::nullopt;
}

}  // namespace

std::string FolderPersistentFolder::FullPath(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

bool FolderPersistentFolder::Exists(std::string_view name) const {
    if (Refusal(name)) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(FullPath(name), error);
}

Result<PersistentFolder::Bytes, std::string> FolderPersistentFolder::Read(
    std::string_view name) const {
    if (auto refusal = Refusal(name)) {
        return Fail(*refusal);
    }
    return ReadWholeFile(FullPath(name));
}

PersistentFolder::Status FolderPersistentFolder::WriteAtomic(std::string_view name,
                                                             std::span<const std::byte> bytes) {
    if (auto refusal = Refusal(name)) {
        return Fail(*refusal);
    }
    const std::string target = FullPath(name);
    std::string temporary = path_ + "/." + std::string(name) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Fail("cannot make a temporary file for '" + target + "': " + ErrnoText());
    }
    Status written = WriteTemporary(fd, bytes);
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail("writing '" + target +
                    "' failed, the old file is untouched: " + written.error());
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temporary.c_str());
        return Fail("cannot put the new '" + target +
                    "' in place, the old file is untouched: " + why);
    }
    SyncFolder();
    return std::monostate{};
}

// Write, flush to the disk and close; the descriptor is closed whatever happens.
PersistentFolder::Status FolderPersistentFolder::WriteTemporary(int fd,
                                                                std::span<const std::byte> bytes) {
    std::string failure = WriteAll(fd, bytes);
    if (failure.empty() && ::fchmod(fd, 0644) != 0) {
        failure = "chmod: " + ErrnoText();
    }
    if (failure.empty() && ::fsync(fd) != 0) {
        failure = "fsync: " + ErrnoText();
    }
    if (::close(fd) != 0 && failure.empty()) {
        failure = "close: " + ErrnoText();
    }
    if (!failure.empty()) {
        return Fail(std::move(failure));
    }
    return std::monostate{};
}

std::string FolderPersistentFolder::WriteAll(int fd, std::span<const std::byte> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return "write after " + std::to_string(done) + " bytes: " + ErrnoText();
        }
        done += static_cast<std::size_t>(wrote);
    }
    return {};
}

// Makes the rename itself durable. The new file is already complete and in place, so a
// failure here cannot harm it; there is nothing more to do about one.
void FolderPersistentFolder::SyncFolder() const {
    const int folder = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

PersistentFolder::Status FolderPersistentFolder::Rename(std::string_view from,
                                                        std::string_view to) {
    if (auto refusal = Refusal(from)) {
        return Fail(*refusal);
    }
    if (auto refusal = Refusal(to)) {
        return Fail(*refusal);
    }
    if (::rename(FullPath(from).c_str(), FullPath(to).c_str()) != 0) {
        return Fail("cannot rename '" + FullPath(from) + "' to '" + FullPath(to) +
                    "': " + ErrnoText());
    }
    SyncFolder();
    return std::monostate{};
}

PersistentFolder::Status FolderPersistentFolder::Remove(std::string_view name) {
    if (auto refusal = Refusal(name)) {
        return Fail(*refusal);
    }
    if (::unlink(FullPath(name).c_str()) != 0) {
        return Fail("cannot remove '" + FullPath(name) + "': " + ErrnoText());
    }
    SyncFolder();
    return std::monostate{};
}

Result<std::string, std::string> DefaultPersistentPath() {
    std::filesystem::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else if (home && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return Fail(std::string(
            "no persistent data folder: neither XDG_DATA_HOME nor HOME is an absolute path"));
    }
    const std::filesystem::path folder = base / "nestward";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return Fail("cannot make the persistent data folder '" + folder.string() +
                    "': " + (error ? error.message() : std::string("not a folder")));
    }
    return folder.string();
}

}  // namespace nw
