// Packaged files: the pattern, the catalogue order, and names that must not leave the root.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/GlobPattern.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/core/NameOrder.h"

namespace nw {
namespace {

using Names = std::vector<std::string>;

// Builds the string from a pointer and an explicit length, so a zero byte in the data does not cut
// the result short, and gtest can then compare and print it as text.
std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One row of the table below: a pattern, a name, and the verdict GlobMatches has to give, so
// refusals are listed beside matches.
struct GlobCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(GlobPatternTest, MatchesLikeAFileDialog) {
    const GlobCase cases[] = {
        {"*.dat", "01.dat", true},
        {"*.dat", "Level1.DAT", true},  // letters without regard to case
        {"*.DAT", "level1.dat", true},
        {"*.dat", "readme.txt", false},
        {"*.dat", ".dat", true},         // '*' may stand for nothing
        {"*.dat", "01.dat.bak", false},  // the whole name must match
        {"*.dat", "01.da", false},
        {"*.dat", "sub/03.dat", false},  // never into a sub-folder
        {"*", "sub/03.dat", false},
        {"?.dat", "a.dat", true},
        {"?.dat", "ab.dat", false},
        {"?.dat", "/.dat", false},
        {"a*b*c", "aXbYbZc", true},  // needs backtracking over the first '*'
        {"a*b*c", "aXbYbZ", false},
        {"**.dat", "x.dat", true},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"level?.dat", "LEVEL7.dat", true},
    };
    // EXPECT rather than ASSERT lets the loop go on after a wrong row, and the message names the
    // pair, since the failing line is the same for the whole table.
    for (const GlobCase& c : cases) {
        EXPECT_EQ(GlobMatches(c.pattern, c.name), c.matches)
            << "pattern '" << c.pattern << "' name '" << c.name << "'";
    }
}

TEST(GlobPatternTest, LongStarRunsStayFast) {
    // A naive recursive matcher takes exponential time here.
    const std::string pattern = std::string(30, '*') + "b";
    // The refusal is the costly case: with no 'b' in the text, a matcher that tries each way of
    // sharing 5000 letters among 30 stars has to exhaust them all before it may say no.
    EXPECT_FALSE(GlobMatches(pattern, std::string(5000, 'a')));
    EXPECT_TRUE(GlobMatches(pattern, std::string(5000, 'a') + "b"));
}

// Digits compare as characters, not as numbers: "Level10.dat" comes before "Level2.dat" because
// '1' is less than '2' at the sixth character.
TEST(NameOrderTest, FoldsCaseThenComparesOrdinally) {
    Names names = {"Level2.dat", "b.dat", "Level10.dat", "A.dat", "_x.dat", "a.dat", "B.dat"};
    SortByFoldedName(names);
    // '_' (0x5F) sorts after the upper-case letters it is compared with; ties of case fall
    // back to plain ordinal order so the result never depends on the input order.
    EXPECT_EQ(names,
              (Names{"A.dat", "a.dat", "B.dat", "b.dat", "Level10.dat", "Level2.dat", "_x.dat"}));
}

// The names are added out of order, so the sorted result has to come from the catalogue and not
// from the order of the Add calls.
TEST(MemoryPackagedFilesTest, ListsRootFilesMatchingThePatternInCatalogueOrder) {
    MemoryPackagedFiles files;
    files.Add("02.dat", "two");
    files.Add("01.dat", "one");
    files.Add("readme.txt", "text");
    files.Add("sub/03.dat", "three");
    files.Add("Level1.DAT", "upper");
    EXPECT_EQ(files.List("*.dat"), (Names{"01.dat", "02.dat", "Level1.DAT"}));
    EXPECT_EQ(files.List("*.txt"), (Names{"readme.txt"}));
    EXPECT_TRUE(files.List("*.png").empty());
}

TEST(MemoryPackagedFilesTest, ReadsOnlyPlainNamesInTheRoot) {
    MemoryPackagedFiles files;
    files.Add("01.dat", "one");
    files.Add("sub/03.dat", "three");
    auto read = files.Read("01.dat");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(Text(*read), "one");
    // This name was added above, so the failure comes from its folder part and not from a file
    // that is absent.
    EXPECT_FALSE(files.Read("sub/03.dat").ok());
    auto missing = files.Read("09.dat");
    ASSERT_FALSE(missing.ok());
    // The error has to name the file that was asked for, or a caller's log could not tell which
    // one was absent.
    EXPECT_NE(missing.error().find("09.dat"), std::string::npos) << missing.error();
}

class FolderPackagedFilesTest : public ::testing::Test {
  protected:
    // Makes the parent folders first, because opening a stream does not create them. The stream is
    // a temporary that is flushed and closed at the end of its statement, so the file is complete
    // on disk when Write returns. Binary mode keeps the bytes as given.
    void Write(const std::filesystem::path& relative, std::string_view text) {
        std::filesystem::create_directories((folder.path() / relative).parent_path());
        std::ofstream(folder.path() / relative, std::ios::binary) << text;
    }

    test::TempFolder folder;
};

TEST_F(FolderPackagedFilesTest, ListsLikeTheCatalogue) {
    Write("02.dat", "two");
    Write("01.dat", "one");
    Write("readme.txt", "text");
    Write("sub/03.dat", "three");
    Write("Level10.dat", "ten");
    Write("Level2.dat", "two");
    Write("Level1.DAT", "one");
    std::filesystem::create_directory(folder.path() / "folder.dat");  // a folder is not a file
    FolderPackagedFiles files(folder.path());
    // The same rules as for the in-memory catalogue, whatever order the directory yields.
    // "Level1.DAT" precedes "Level10.dat" because '.' (0x2E) is less than '0' (0x30).
    EXPECT_EQ(files.List("*.dat"),
              (Names{"01.dat", "02.dat", "Level1.DAT", "Level10.dat", "Level2.dat"}));
}

TEST_F(FolderPackagedFilesTest, ReadsAWholeFile) {
    std::string big(200000, 'x');  // more than one read chunk
    // A different last byte makes a read that stops early, or repeats an earlier chunk, differ
    // from the expected text; a run of equal letters alone would reveal only a wrong length.
    big[199999] = 'y';
    Write("big.dat", big);
    FolderPackagedFiles files(folder.path());
    auto read = files.Read("big.dat");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(Text(*read), big);
}

TEST_F(FolderPackagedFilesTest, RefusesNamesThatLeaveTheRoot) {
    Write("inside/secret.dat", "no");
    Write("01.dat", "one");
    // The root is the inner folder, while 01.dat lies one level above it. "../01.dat" therefore
    // names a file that exists, and its refusal cannot be mistaken for a missing file.
    FolderPackagedFiles files(folder.path() / "inside");
    for (const char* name :
         {"..", ".", "../01.dat", "/etc/passwd", "sub/../secret.dat", "..\\01.dat", ""}) {
        auto read = files.Read(name);
        EXPECT_FALSE(read.ok()) << "read '" << name << "'";
    }
    // The plain name still reads, which shows that the refusals above are not caused by a root
    // that cannot be read at all.
    EXPECT_TRUE(files.Read("secret.dat").ok());
}

TEST_F(FolderPackagedFilesTest, MissingFilesAndFoldersFailCleanly) {
    // Linux lets a directory be opened for reading and fails only at the read itself, so a folder
    // with a file-like name is a case apart from a missing name.
    std::filesystem::create_directory(folder.path() / "dir.dat");
    FolderPackagedFiles files(folder.path());
    auto missing = files.Read("none.dat");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("no such file"), std::string::npos) << missing.error();
    EXPECT_FALSE(files.Read("dir.dat").ok());

    // A root that does not exist is accepted by the constructor, and listing it gives an empty
    // result instead of an exception.
    FolderPackagedFiles nowhere(folder.path() / "does-not-exist");
    EXPECT_TRUE(nowhere.List("*.dat").empty());
}

}  // namespace
}  // namespace nw
