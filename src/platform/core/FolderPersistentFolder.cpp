/*
 * Keeps named files in one folder and replaces them so that a reader finds either the old content
 * or the new. The calls that take a name refuse one that is not plain before touching the disk.
 * WriteAtomic resolves a link to its target, fills and flushes a temporary file beside that
 * target, renames it into place and then syncs the folder; this order is what makes the
 * replacement durable. Rename and Remove act on the entry itself, even when it is a link, and sync
 * the folder too.
 */
#include "platform/core/FolderPersistentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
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

FolderPersistentFolder::FolderPersistentFolder(std::string path) : path_(std::move(path)) {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string FolderPersistentFolder::FullPath(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

bool FolderPersistentFolder::Exists(std::string_view name) const {
    if (Refusal(name)) {
        return false;
    }
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(FullPath(name).c_str(), &info) == 0;
}

bool FolderPersistentFolder::IsLink(std::string_view name) const {
    if (Refusal(name)) {
        return false;
    }
    struct stat info {};
    return ::lstat(FullPath(name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

Result<PersistentFolder::Bytes, ReadFailure> FolderPersistentFolder::Read(
    std::string_view name, std::size_t maxBytes) const {
    if (auto refusal = Refusal(name)) {
        // Reported as unopenable, not missing, so a refused name is not taken for a file that is
        // simply absent.
        return Fail(ReadFailure{ReadFailure::Kind::kUnopenable, *refusal});
    }
    return ReadWholeFile(FullPath(name), maxBytes);
}

Result<std::string, std::string> FolderPersistentFolder::WriteTarget(std::string_view name) const {
    const std::string path = FullPath(name);
    // With no link at the name, the path is used as it is, whether or not a file exists there yet.
    if (!IsLink(name)) {
        return path;
    }
    std::error_code error;
    // Read only for the message below. Its own error does not matter, as the canonical call sets
    // the same variable afresh.
    const std::string leadsTo = std::filesystem::read_symlink(path, error).string();
    // Follows the whole chain of links and fails if its end does not exist. Writing to that end
    // keeps the link in place; a rename over the path itself would replace the link with a file.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) {
        return Fail("'" + path + "' is a link to '" + leadsTo + "', which cannot be reached (" +
                    error.message() + "); the link is left as it is");
    }
    if (!std::filesystem::is_regular_file(target, error)) {
        return Fail("'" + path + "' is a link to '" + target.string() +
                    "', which is not a file; the link is left as it is");
    }
    return target.string();
}

PersistentFolder::Status FolderPersistentFolder::WriteAtomic(std::string_view name,
                                                             std::span<const std::byte> bytes) {
    if (auto refusal = Refusal(name)) {
        return Fail(*refusal);
    }
    auto resolved = WriteTarget(name);
    if (!resolved) {
        return Fail(resolved.error());
    }
    const std::string& target = *resolved;
    // The temporary file goes beside the target, so the rename stays on one file system.
    const std::filesystem::path targetPath(target);
    const std::string folder = targetPath.parent_path().string();
    // For a target "/data/save.dat" this is "/data/.save.dat.XXXXXX". mkstemp overwrites the six
    // X's in this very string, so afterwards it holds the real name for the unlink and rename
    // calls below. RemoveLeftoverTemporaries recognises the same pattern, so the two must change
    // together.
    std::string temporary = folder + "/." + targetPath.filename().string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Fail("cannot make a temporary file for '" + target + "': " + ErrnoText());
    }
    // Takes over the descriptor and has closed it on return, so only the file's name is left to
    // clean up here.
    Status written = WriteTemporary(fd, bytes);
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail("writing '" + target +
                    "' failed, the old file is untouched: " + written.error());
    }
    // rename swaps the name over in one step; until it succeeds the target still has its old
    // content.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::string why = ErrnoText();
        ::unlink(temporary.c_str());
        return Fail("cannot put the new '" + target +
                    "' in place, the old file is untouched: " + why);
    }
    SyncFolder(folder);
    return std::monostate{};
}

// Write, flush to the disk and close; the descriptor is closed whatever happens.
PersistentFolder::Status FolderPersistentFolder::WriteTemporary(int fd,
                                                                std::span<const std::byte> bytes) {
    std::string failure = WriteAll(fd, bytes);
    // mkstemp makes the file readable and writable by its owner alone; this lets others read it,
    // as with an ordinary file.
    if (failure.empty() && ::fchmod(fd, 0644) != 0) {
        failure = "chmod: " + ErrnoText();
    }
    // Must come before the rename: otherwise a crash could leave the new name on data that never
    // reached the disk.
    if (failure.empty() && ::fsync(fd) != 0) {
        failure = "fsync: " + ErrnoText();
    }
    // Closes even after an earlier failure, but reports its own error only when nothing failed
    // before it, so the first cause is kept.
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
        // write may take fewer bytes than asked, so each round goes on from what is done: of 1000
        // bytes, if 600 are taken, the next call offers the 400 from offset 600. An empty span
        // skips the loop and leaves an empty file.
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
void FolderPersistentFolder::SyncFolder(const std::string& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    // An existing file at the new name is replaced without notice. A link is renamed itself and
    // its target stays put.
    if (::rename(FullPath(from).c_str(), FullPath(to).c_str()) != 0) {
        return Fail("cannot rename '" + FullPath(from) + "' to '" + FullPath(to) +
                    "': " + ErrnoText());
    }
    SyncFolder(path_);
    return std::monostate{};
}

PersistentFolder::Status FolderPersistentFolder::Remove(std::string_view name) {
    if (auto refusal = Refusal(name)) {
        return Fail(*refusal);
    }
    // Removes the entry alone; if it is a link, the file it leads to remains.
    if (::unlink(FullPath(name).c_str()) != 0) {
        return Fail("cannot remove '" + FullPath(name) + "': " + ErrnoText());
    }
    SyncFolder(path_);
    return std::monostate{};
}

// Clears what a write cut short before its rename left behind, and returns how many files went.
// For "save.dat" the prefix is ".save.dat." with 10 characters, so a match has exactly 16, such as
// ".save.dat.aB3xY9". It must not run during a write of the same name, whose temporary file would
// match as well.
int FolderPersistentFolder::RemoveLeftoverTemporaries(std::string_view name) {
    if (Refusal(name)) {
        return 0;
    }
    // mkstemp's names: the prefix, then six letters or digits.
    const std::string prefix = "." + std::string(name) + ".";
    constexpr std::size_t kRandomPart = 6;
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        const std::string file = entry.path().filename().string();
        const bool ours =
            file.size() == prefix.size() + kRandomPart && file.starts_with(prefix) &&
            std::all_of(file.begin() + static_cast<std::ptrdiff_t>(prefix.size()), file.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code kindError;
        // is_regular_file follows links, so the extra symlink test is what leaves a link with a
        // matching name alone.
        if (ours && entry.is_regular_file(kindError) && !entry.is_symlink(kindError) &&
            ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    // One sync covers all the removals, and none is needed when nothing changed.
    if (removed > 0) {
        SyncFolder(path_);
    }
    return removed;
}

Result<std::string, std::string> DefaultPersistentPath() {
    std::filesystem::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty or relative value is passed over and HOME is tried instead, so the data folder
    // never depends on the directory the game was started from.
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
    // Makes missing parents too, and reports no error when the folder is already there.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return Fail("cannot make the persistent data folder '" + folder.string() +
                    "': " + (error ? error.message() : std::string("not a folder")));
    }
    return folder.string();
}

}  // namespace nw
