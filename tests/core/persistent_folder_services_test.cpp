// The persistent folder: a write replaces the file whole, or fails and leaves it as it was.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/core/FolderPersistentFolder.h"

namespace nw {
namespace {

// The size limit handed to Read, 1048576 bytes. It is far above any text written in these tests,
// so a failed read here has another cause than size.
constexpr std::size_t kLimit = 1 << 20;

// Copies the characters into a vector that owns them. Viewing them through std::byte is allowed
// for any object, and a string_view needs no terminator because its size gives the end.
std::vector<std::byte> Bytes(std::string_view text) {
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Counts the direct entries of the folder, whatever their names or kinds. The tests use it to
// notice a leftover temporary file without having to know how such a file is named.
std::size_t FileCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

// Writes the first `limit` bytes for real, then fails as a full disk would.
class FailingWriteFolder : public FolderPersistentFolder {
  public:
    // The limit is the number of bytes let through before the pretended failure.
    FailingWriteFolder(std::string path, std::size_t limit)
        : FolderPersistentFolder(std::move(path)), limit_(limit) {}

  protected:
    // Replaces only the step that puts bytes into the open file, so the rest of WriteAtomic runs
    // as in real use. The base call's own result is dropped, because this override reports a
    // failure in every case; its text reappears in the error that WriteAtomic returns.
    std::string WriteAll(int fd, std::span<const std::byte> bytes) override {
        // span::first must not be asked for more than the span holds, hence the minimum. With
        // limit 4 and a text of 30 bytes, 4 bytes reach the disk; with a text shorter than the
        // limit, all of it does.
        const std::size_t part = std::min(limit_, bytes.size());
        FolderPersistentFolder::WriteAll(fd, bytes.first(part));
        return "no space left on device (test)";
    }

  private:
    std::size_t limit_;
};

class PersistentFolderTest : public ::testing::Test {
  protected:
    std::string Path() const { return temp.path().string(); }

    test::TempFolder temp;
};

TEST_F(PersistentFolderTest, WritesReadsRenamesAndRemoves) {
    FolderPersistentFolder folder(Path());
    EXPECT_EQ(folder.path(), Path());
    EXPECT_FALSE(folder.Exists("save.dat"));
    ASSERT_TRUE(folder.WriteAtomic("save.dat", Bytes("first")).ok());
    // The second write goes over an existing file, so the read below proves replacement and not
    // just creation.
    ASSERT_TRUE(folder.WriteAtomic("save.dat", Bytes("second, longer")).ok());
    EXPECT_TRUE(folder.Exists("save.dat"));
    auto read = folder.Read("save.dat", kLimit);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(Text(*read), "second, longer");
    EXPECT_EQ(FileCount(temp.path()), 1u) << "no temporary file may stay behind";

    ASSERT_TRUE(folder.Rename("save.dat", "old.dat").ok());
    EXPECT_FALSE(folder.Exists("save.dat"));
    EXPECT_TRUE(folder.Exists("old.dat"));
    ASSERT_TRUE(folder.Remove("old.dat").ok());
    EXPECT_FALSE(folder.Exists("old.dat"));
    // Removing or reading a name that is gone counts as a failure, not as a silent success.
    EXPECT_FALSE(folder.Remove("old.dat").ok());
    EXPECT_FALSE(folder.Read("old.dat", kLimit).ok());
}

TEST_F(PersistentFolderTest, AnEmptyWriteMakesAnEmptyFile) {
    FolderPersistentFolder folder(Path());
    // An empty span is valid input. The read below must succeed with zero bytes, which keeps an
    // empty file distinct from a missing one.
    ASSERT_TRUE(folder.WriteAtomic("save.dat", {}).ok());
    auto read = folder.Read("save.dat", kLimit);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->empty());
}

TEST_F(PersistentFolderTest, AWriteThatFailsPartWayLeavesTheOldFileIntact) {
    FolderPersistentFolder good(Path());
    ASSERT_TRUE(good.WriteAtomic("save.dat", Bytes("the old progress")).ok());

    // A second object on the same folder: the good one has already stored the old text, and this
    // one breaks off after 4 bytes. Had those gone straight into save.dat, the old progress would
    // be lost.
    FailingWriteFolder failing(Path(), 4);
    auto written = failing.WriteAtomic("save.dat", Bytes("the new progress, half written"));
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("no space left"), std::string::npos) << written.error();
    // The error has to carry both the cause from WriteAll and the name of the file.
    EXPECT_NE(written.error().find("save.dat"), std::string::npos) << written.error();

    auto read = good.Read("save.dat", kLimit);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(Text(*read), "the old progress");
    EXPECT_EQ(FileCount(temp.path()), 1u) << "the temporary file must be removed";
}

TEST_F(PersistentFolderTest, AFailedFirstWriteLeavesNoFile) {
    FailingWriteFolder failing(Path(), 3);
    EXPECT_FALSE(failing.WriteAtomic("save.dat", Bytes("progress")).ok());
    // With no earlier file to keep, a count of zero covers two things at once: no partial save.dat
    // and no abandoned temporary file.
    EXPECT_EQ(FileCount(temp.path()), 0u);
}

TEST_F(PersistentFolderTest, AFolderThatCannotBeWrittenFailsWithAMessage) {
    // A path through a regular file cannot hold files, even for root.
    std::ofstream(temp.path() / "plain-file") << "x";
    FolderPersistentFolder folder((temp.path() / "plain-file").string());
    auto written = folder.WriteAtomic("save.dat", Bytes("progress"));
    ASSERT_FALSE(written.ok());
    // The message has to mention the temporary file, so this failure can be told apart from one
    // that happens while the data is being written.
    EXPECT_NE(written.error().find("temporary"), std::string::npos) << written.error();
}

// Runs `attempt` in a child process that folder permissions bind even when the tests run as
// root: the child gives up the capabilities that override them. Returns what `attempt` returned.
bool RunBoundByPermissions(const std::function<bool()>& attempt) {
    // Capabilities are given up in a child so that the test process keeps its own. The child works
    // on a copy of the parent's memory and leaves through _exit, which skips exit handlers and
    // does not flush stdio buffers inherited from the parent a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            // Version 3 of the interface splits the 64-bit capability sets over two 32-bit
            // structures, hence the array of two. Process id 0 means the caller.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct caps[2]{};
            // The current sets are read first so that only the two unwanted bits change. Exit code
            // 2 is kept for trouble in this set-up; 0 and 1 carry the result of the attempt.
            if (::syscall(SYS_capget, &header, caps) != 0) {
                ::_exit(2);
            }
            // Both capabilities have numbers below 32, so their bits lie in the first structure.
            // Clearing the effective set is enough, since that is the set the kernel consults for
            // permission checks.
            caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            if (::syscall(SYS_capset, &header, caps) != 0) {
                ::_exit(2);
            }
        }
        ::_exit(attempt() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop capabilities";
    // Code 0 gives true and code 1 gives false. A child ended by a signal also gives false, after
    // the expectation above has reported it.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PersistentFolderTest, AReadOnlyFolderKeepsItsFile) {
    FolderPersistentFolder folder(Path());
    ASSERT_TRUE(folder.WriteAtomic("save.dat", Bytes("kept")).ok());
    // Read and execute without write: files inside can still be opened, but no entry can be
    // created or renamed, which is what an atomic replacement needs. The mode of save.dat itself
    // plays no part in that.
    std::filesystem::permissions(
        temp.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The write runs in the child, on the child's copy of the folder object; only what it does on
    // disk is visible to the parent's read below.
    EXPECT_FALSE(
        RunBoundByPermissions([&] { return folder.WriteAtomic("save.dat", Bytes("lost")).ok(); }));
    auto read = folder.Read("save.dat", kLimit);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(Text(*read), "kept");
}

TEST_F(PersistentFolderTest, RefusesNamesOutsideTheFolder) {
    std::filesystem::create_directory(temp.path() / "inner");
    // Rooted one level down, so that "../escape.dat" would land in the test's own temporary
    // folder, where the last check looks for it.
    FolderPersistentFolder folder((temp.path() / "inner").string());
    for (const char* name : {"../escape.dat", "..", "/tmp/escape.dat", "a/b.dat", ""}) {
        EXPECT_FALSE(folder.WriteAtomic(name, Bytes("x")).ok()) << name;
        // The name ".." does resolve on disk, so Exists has to say no to something that the file
        // system itself would find.
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_FALSE(folder.Read(name, kLimit).ok()) << name;
        EXPECT_FALSE(folder.Remove(name).ok()) << name;
    }
    // A write could report failure and still leave a file behind; this looks at the disk rather
    // than at the returned result.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.dat"));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is saved before the new one is set. A null value removes the variable. The
    // name is kept as a pointer, so it must outlive the object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The text is copied because a later setenv may invalidate the pointer that getenv
        // returned. A null result leaves old_ empty, which tells "was not set" apart from "was set
        // to an empty text".
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again instead of being left empty. Two of
    // these objects in one test are undone in reverse order of declaration.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PersistentFolderTest, DefaultPathPrefersXdgDataHomeAndMakesTheFolder) {
    // This folder does not exist yet, so the path can only become a directory if
    // DefaultPersistentPath creates it with its parents.
    const std::string dataHome = (temp.path() / "data").string();
    ScopedEnv xdg("XDG_DATA_HOME", dataHome.c_str());
    auto path = DefaultPersistentPath();
    ASSERT_TRUE(path.ok()) << path.error();
    EXPECT_EQ(*path, dataHome + "/nestward");
    EXPECT_TRUE(std::filesystem::is_directory(*path));
}

TEST_F(PersistentFolderTest, DefaultPathFallsBackToHome) {
    const std::string home = (temp.path() / "home").string();
    // A relative value is set here instead of removing the variable, because the XDG rules accept
    // absolute paths only; the fallback has to work for a value that is present but unusable.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
    ScopedEnv homeVar("HOME", home.c_str());
    auto path = DefaultPersistentPath();
    ASSERT_TRUE(path.ok()) << path.error();
    EXPECT_EQ(*path, home + "/.local/share/nestward");
    EXPECT_TRUE(std::filesystem::is_directory(*path));
}

// With both variables removed there is nothing to build a path from, and the outcome has to be an
// error, not a path relative to the working directory.
TEST_F(PersistentFolderTest, DefaultPathWithoutAnyHomeFails) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv homeVar("HOME", nullptr);
    EXPECT_FALSE(DefaultPersistentPath().ok());
}

}  // namespace
}  // namespace nw
