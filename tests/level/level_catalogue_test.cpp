/*
 * Checks how a level catalogue picks, names, orders and limits the levels found among packaged
 * files. CatalogueOf fills an in-memory package with the given file names and builds the catalogue
 * from it; the tests then look at the kept names, the dropped names and the way back from a name
 * to its file.
 */
#include "level/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/MemoryPackagedFiles.h"

namespace nw {
namespace {

using Names = std::vector<std::string>;

// The package is a local, so the tests use the returned catalogue after the package is gone. All
// files get the same short content, since these tests turn on names alone.
LevelCatalogue CatalogueOf(const Names& files, std::size_t capacity = 64) {
    MemoryPackagedFiles packaged;
    for (const std::string& name : files) {
        packaged.Add(name, std::string_view("level"));
    }
    return LevelCatalogue(packaged, capacity);
}

TEST(LevelCatalogue, ListsLevelFilesOfTheRootInFoldedOrder) {
    struct Case {
        const char* what;
        Names files;
        Names levels;
    };
    const std::vector<Case> cases{
        {"root .dat files only, sorted",
         {"02.dat", "01.dat", "readme.txt", "sub/03.dat"},
         {"01", "02"}},
        {"character by character, not by number",
         {"Level2.dat", "Level10.dat"},
         {"Level10", "Level2"}},
        {"letters folded to upper case",
         {"b.dat", "B2.dat", "a.dat", "A1.dat"},
         {"a", "A1", "b", "B2"}},
        {"the extension in any case", {"Level1.DAT", "Level0.Dat"}, {"Level0", "Level1"}},
        {"only the last extension goes", {"a.b.dat", "c.dat.txt", "dat"}, {"a.b"}},
        {"no levels", {"readme.txt"}, {}},
    };
    // Each case stays far below the capacity of 64, so a dropped name here would be an error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelCatalogue catalogue = CatalogueOf(c.files);
        EXPECT_EQ(catalogue.names(), c.levels);
        EXPECT_TRUE(catalogue.dropped().empty());
    }
}

TEST(LevelCatalogue, KeepsTheFirstLevelsThatFitAndNamesTheRest) {
    Names files;
    // The leading zero makes character order agree with number order. Without it "10" would sort
    // before "2", and the names dropped past 64 would not be 65 and 66.
    for (int i = 1; i <= 66; ++i) {
        files.push_back((i < 10 ? "0" : "") + std::to_string(i) + ".dat");
    }
    const LevelCatalogue catalogue = CatalogueOf(files, 64);
    ASSERT_EQ(catalogue.names().size(), 64u);
    EXPECT_EQ(catalogue.names().front(), "01");
    EXPECT_EQ(catalogue.names().back(), "64");
    EXPECT_EQ(catalogue.dropped(), (Names{"65", "66"}));
}

TEST(LevelCatalogue, ExactlyTheCapacityDropsNothing) {
    Names files;
    // L100 to L163 makes 64 names of equal length, right at the limit.
    for (int i = 0; i < 64; ++i) {
        files.push_back("L" + std::to_string(100 + i) + ".dat");
    }
    const LevelCatalogue catalogue = CatalogueOf(files, 64);
    EXPECT_EQ(catalogue.names().size(), 64u);
    EXPECT_TRUE(catalogue.dropped().empty());
}

TEST(LevelCatalogue, FindsTheFileALevelWasListedFrom) {
    const LevelCatalogue catalogue = CatalogueOf({"Level1.DAT", "02.dat"});
    EXPECT_EQ(catalogue.FileNameOf("Level1"), "Level1.DAT");
    EXPECT_EQ(catalogue.FileNameOf("02"), "02.dat");
    // A name the catalogue does not hold is looked for under its plain file name.
    EXPECT_EQ(catalogue.FileNameOf("Other"), "Other.dat");
    // Lookup minds the case although sorting folds it: "level1" does not find the listed "Level1",
    // so the answer is not "Level1.DAT".
    EXPECT_EQ(catalogue.FileNameOf("level1"), "level1.dat");
}

}  // namespace
}  // namespace nw
