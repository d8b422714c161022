/*
 * Tests the text form of a level in both directions: printing a record and parsing it back must
 * lose nothing, down to the bytes of the stored file. The tests for good input pin how the board
 * picture maps to coordinates and codes, and what fields and slots that are left out become. The
 * tests for bad input pin the line number and the wording of each refusal, then damage a printed
 * source at every position to see that the parser always gives a level or a proper error. Most
 * tests add their lines to kBoard, since a source without a board is refused.
 */
#include "level/LevelSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SampleLevels.h"
#include "level/BrushSymbols.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "platform/core/Settings.h"

namespace nw {
namespace {

// A 10 x 10 picture: S bottom left, N top right, the rest water but for one rock at (3, 7).
const std::string kBoard =
    "board:\n"
    "  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ N |\n"
    "  8 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  7 | ~ ~ ~ = ~ ~ ~ ~ ~ ~ |\n"
    "  6 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  5 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  4 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  3 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  2 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  1 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
    "  0 | S ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n";

// Builds one all-water row with its label, for boards that break off partway: WaterRow(9) is the
// top row.
std::string WaterRow(int y) {
    return "  " + std::to_string(y) + " | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n";
}

// For sources that must parse. A refusal is recorded as a test failure with the formatted error,
// and the blank level is returned, so the caller never dereferences a failed result.
LevelData ParseOk(const std::string& source) {
    auto level = ParseLevelSource(source);
    EXPECT_TRUE(level.ok()) << (level.ok() ? "" : FormatSourceError(level.error(), "source"));
    return level.ok() ? std::move(*level) : LevelData::Blank();
}

TEST(LevelSource, PrintThenParseGivesTheSameRecord) {
    for (const auto& [name, level] : test::AllSampleLevels()) {
        SCOPED_TRACE(name);
        const std::string text = PrintLevelSource(level);
        // The printed text goes into the failure message, since the record alone would not show
        // which line was misread.
        EXPECT_EQ(ParseOk(text), level) << text;
    }
}

TEST(LevelSource, LevelFilesSurviveDecompileAndCompileByteForByte) {
    for (const auto& [name, level] : test::AllSampleLevels()) {
        SCOPED_TRACE(name);
        // Both writes use the same library name, so any difference in the bytes comes from the
        // trip through the source text.
        const std::vector<std::byte> file = WriteLevel(level, settings::kNrbfLibraryName);
        auto read = ReadLevel(file);
        // Has to stop the test: `*read` below needs a result.
        ASSERT_TRUE(read.ok()) << read.error().ToString();
        const LevelData compiled = ParseOk(PrintLevelSource(*read));
        EXPECT_EQ(WriteLevel(compiled, settings::kNrbfLibraryName), file);
    }
}

TEST(LevelSource, PictureRowsRunFromTheTopAndColumnsFromTheLeft) {
    const LevelData level = ParseOk(kBoard);
    ASSERT_TRUE(level.tileData.has_value());
    EXPECT_EQ(level.tileData->width, 10);
    EXPECT_EQ(level.tileData->height, 10);
    EXPECT_EQ(level.tileData->at(0, 0), 1);  // S
    EXPECT_EQ(level.tileData->at(9, 9), 2);  // N
    EXPECT_EQ(level.tileData->at(3, 7), 4);  // =
    // The mirror of the rock at (3, 7). It must be water, or a parser that swapped x and y would
    // pass unnoticed.
    EXPECT_EQ(level.tileData->at(7, 3), 0);
}

TEST(LevelSource, EverySymbolStandsForItsBrushCode) {
    // The top row lists the symbols in code order, so in row y = 9 each tile's code equals its x.
    // The digits are symbols here, not codes: '1' stands at x = 7 and means code 7.
    const LevelData level = ParseOk(
        "board:\n"
        "9|~ S N \" = o X 1 2 3|\n"
        "8|@ . ~ ~ ~ ~ ~ ~ ~ ~|\n"
        "7|~~~~~~~~~~|\n"  // spaces between symbols are optional, and so are the labels
        "|~~~~~~~~~~|\n"
        "|~~~~~~~~~~|\n"
        "|~~~~~~~~~~|\n"
        "|~~~~~~~~~~|\n"
        "|~~~~~~~~~~|\n"
        "|~~~~~~~~~~|\n"
        "|~~~~~~~~~~|\n");
    for (int code = 0; code < 10; ++code) {
        EXPECT_EQ(level.tileData->at(code, 9), code);
    }
    // The last two symbols no longer fit in a ten-tile row, so they open the next one.
    EXPECT_EQ(level.tileData->at(0, 8), 10);
    EXPECT_EQ(level.tileData->at(1, 8), 11);
}

TEST(LevelSource, LeftOutFieldsTakeTheBlankLevelsValues) {
    const LevelData level = ParseOk(kBoard);
    const LevelData blank;
    EXPECT_EQ(level.author, blank.author);
    EXPECT_EQ(level.levelName, blank.levelName);
    EXPECT_EQ(level.fileName, blank.fileName);
    EXPECT_EQ(level.timeLimit, blank.timeLimit);
    EXPECT_EQ(level.floorMatID, blank.floorMatID);
    EXPECT_EQ(level.skinID, blank.skinID);
    EXPECT_EQ(level.cameraZoom, blank.cameraZoom);
    EXPECT_EQ(level.camRotation, blank.camRotation);
    EXPECT_EQ(level.camNudgeX, blank.camNudgeX);
    EXPECT_EQ(level.camNudgeZ, blank.camNudgeZ);
    EXPECT_EQ(level.startRot, blank.startRot);
    EXPECT_EQ(level.hasSeeds, blank.hasSeeds);
    EXPECT_EQ(level.itemData, blank.itemData);
    // The egg list is spelled out rather than taken from `blank`: it has four inactive eggs at (0,
    // 0), each with its slot number as matID.
    const std::vector<EggData> filled{
        {0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 0, false}, {3, 0, 0, false}};
    EXPECT_EQ(level.eggData, filled);
}

TEST(LevelSource, EggAndItemLinesFillTheirSlots) {
    const LevelData level = ParseOk(kBoard +
                                    "egg x=2 y=3\n"
                                    "egg x=4 y=5 matID=7\n"
                                    "egg slot=5 x=1 y=1 active=false\n"
                                    "item itemID=apple x=6 y=6\n"
                                    "item slot=3 itemID=2 x=8 y=8 name=\"Crown\" found=true\n");
    // Lines without a slot fill slots 0 and 1 in turn. The egg in slot 5 stretches the list to
    // six, and slots 2 to 4 are filled with inactive eggs. matID defaults to the slot number, so
    // slot 5 gets 5, while the explicit 7 stays in slot 1.
    const std::vector<EggData> eggs{{0, 2, 3, true},  {7, 4, 5, true},  {2, 0, 0, false},
                                    {3, 0, 0, false}, {4, 0, 0, false}, {5, 1, 1, false}};
    EXPECT_EQ(level.eggData, eggs);
    // The entries below are read by index, so the count has to be right first.
    ASSERT_EQ(level.itemData->size(), 4u);
    EXPECT_EQ((*level.itemData)[0], (ItemData{"item", std::nullopt, 1, 6, 6, false, true}));
    // A slot without a line of its own is inactive, while an item that is written out is active
    // unless it says otherwise. That is why slots 0 and 3 end in true and this one in false.
    EXPECT_EQ((*level.itemData)[1], (ItemData{"item", std::nullopt, 0, 0, 0, false, false}));
    EXPECT_EQ((*level.itemData)[3], (ItemData{"Crown", std::nullopt, 2, 8, 8, true, true}));
}

TEST(LevelSource, SlotCountsSetTheListLengths) {
    // null leaves the record without a list, which is not the same as a count of 0: that gives a
    // list with no entries.
    EXPECT_FALSE(ParseOk(kBoard + "eggSlots: null\nitemSlots: null\n").eggData.has_value());
    EXPECT_EQ(ParseOk(kBoard + "itemSlots: 0\n").itemData, std::vector<ItemData>{});
    EXPECT_EQ(ParseOk(kBoard + "eggSlots: 6\negg x=1 y=1\n").eggData->size(), 6u);
    // `board: null` counts as giving the board, whereas a source that never mentions it is refused
    // with "no board".
    EXPECT_FALSE(ParseOk("board: null\n").tileData.has_value());
}

TEST(LevelSource, NullAndEmptyStringsStayApart) {
    const LevelData level = ParseOk(kBoard +
                                    "author: null\n"
                                    "levelName: \"\"\n"
                                    "item x=1 y=1 name=null description=\"\"\n");
    EXPECT_EQ(level.author, std::nullopt);
    EXPECT_EQ(level.levelName, std::optional<std::string>(""));
    EXPECT_EQ((*level.itemData)[0].itemName, std::nullopt);
    EXPECT_EQ((*level.itemData)[0].itemDescription, std::optional<std::string>(""));
}

TEST(LevelSource, CommentsAndWindowsLineEndsAreIgnored) {
    // A '#' inside quotes belongs to the string, and only the one after the closing quote starts a
    // comment. The first two lines end in \r\n and the board's in \n, so mixed line ends are
    // covered too.
    std::string source = "# a comment\r\nauthor: \"Ann # not a comment\"  # a comment\r\n" + kBoard;
    const LevelData level = ParseOk(source);
    EXPECT_EQ(level.author, std::optional<std::string>("Ann # not a comment"));
}

// A source that must be refused, with the place and part of the message expected.
struct BadSource {
    std::string source;
    // Counted from 1; 0 means that the fault belongs to no single line, as when there is no board
    // at all.
    int line;
    std::string fragment;
};

TEST(LevelSource, BadSourcesNameTheLineAndTheProblem) {
    const std::vector<BadSource> cases{
        {"autor: \"x\"\n" + kBoard, 1, "unknown field autor"},
        {"timeLimit: sixty\n" + kBoard, 1, "timeLimit needs a whole number"},
        {"timeLimit: 99999999999\n" + kBoard, 1, "timeLimit needs a whole number"},
        {"timeLimit:\n" + kBoard, 1, "the value is missing"},
        {"timeLimit: 3 4\n" + kBoard, 1, "unexpected 4 after the value"},
        {"hasSeeds: yes\n" + kBoard, 1, "hasSeeds needs true or false"},
        {"author: Pondo\n" + kBoard, 1, "needs a quoted string"},
        {"author: \"Pondo\n" + kBoard, 1, "no closing quote"},
        {"author: \"a\\qb\"\n" + kBoard, 1, "unknown escape \\q"},
        {"author: \"a\\x4\"\n" + kBoard, 1, "\\x needs two hex digits"},
        {"author: \"\\xFF\"\n" + kBoard, 1, "not UTF-8"},
        {"\n\nauthor: \"a\"\nauthor: \"b\"\n" + kBoard, 4,
         "author is given twice (first on line 3)"},
        {"just words\n" + kBoard, 1, "expected 'name: value'"},
        {"author: \"a\" ; \n" + kBoard, 1, "unexpected ';'"},
        {"", 0, "no board"},
        {"author: \"a\"\n", 0, "no board"},
        {kBoard + kBoard, 12, "board is given twice"},
        {"board: wide\n", 1, "expected 'board:'"},
        {"board: codes 3by3\n", 1, "codes needs a size like 10x10"},
        {"board:\n  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n", 2, "row y = 9 has 9 tiles, not 10"},
        {"board:\n  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n", 2, "row y = 9 has more than 10 tiles"},
        {"board:\n  9 | ~ ~ ~ ~ ? ~ ~ ~ ~ ~ |\n", 2, "tile (4, 9): '?' is not a tile symbol"},
        {"board:\n  8 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n", 2, "labelled 8 but should be row y = 9"},
        {"board:\n  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ \n", 2, "expected board row y = 9"},
        {"board:\n  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ | x\n", 2, "unexpected text after the closing '|'"},
        {"board:\n  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n", 1, "row y = 8 is missing"},
        {"board:\n" + WaterRow(9) + WaterRow(8) + WaterRow(7) + "egg x=1 y=1\n", 5,
         "expected board row y = 6"},
        {"board: codes 2x1\n 0 | 1 x |\n", 2, "x is not a brush code number"},
        {"board: codes 2x1\n 0 | 1 2 3 |\n", 2, "more than 2 codes"},
        {kBoard + "egg x=1\n", 12, "an egg needs x= and y="},
        {kBoard + "egg x=1 y=2 colour=3\n", 12, "an egg has no key colour"},
        {kBoard + "egg x=1 y=2 x=3\n", 12, "x is given twice"},
        {kBoard + "egg x=1 y\n", 12, "expected '=' after y"},
        {kBoard + "egg x=1 y=\n", 12, "y= needs a value"},
        {kBoard + "egg x=1 y=2 active=1\n", 12, "active needs true or false"},
        {kBoard + "egg slot=-1 x=1 y=2\n", 12, "slot needs a number of 0 or more"},
        {kBoard + "egg slot=2 x=1 y=2\negg slot=2 x=1 y=2\n", 13,
         "egg slot 2 is already given on line 12"},
        {kBoard + "eggSlots: 2\negg slot=3 x=1 y=2\n", 13, "slot 3 is past the last slot"},
        {kBoard + "eggSlots: null\negg x=1 y=2\n", 13, "eggSlots is null (line 12)"},
        {kBoard + "eggSlots: -1\n", 12, "eggSlots needs a count of 0 or more"},
        {kBoard + "itemSlots: 100000\n", 12, "would fill in 100000 unwritten ones"},
        {kBoard + "egg slot=2000000000 x=1 y=2\n", 12, "would fill in"},
        {kBoard + "item x=1 y=2 itemID=pear\n", 12, "itemID needs a number or seeds, apple"},
        {kBoard + "item x=1 y=2 description=7\n", 12, "description needs a quoted string"},
        {kBoard + "item x=1 y=2 weight=7\n", 12, "an item has no key weight"},
    };
    for (const BadSource& bad : cases) {
        SCOPED_TRACE(bad.source);
        auto level = ParseLevelSource(bad.source);
        // Ends the whole test, not just this case, because the lines below read the error of a
        // failed result.
        ASSERT_FALSE(level.ok());
        EXPECT_EQ(level.error().line, bad.line);
        // Only a fragment has to match, so the rest of the wording can change. The full message is
        // shown on failure.
        EXPECT_NE(level.error().what.find(bad.fragment), std::string::npos) << level.error().what;
    }
}

TEST(LevelSource, ErrorsShowTheFileTheLineAndItsText) {
    auto level = ParseLevelSource("\nhasSeeds: maybe\n" + kBoard);
    ASSERT_FALSE(level.ok());
    EXPECT_EQ(FormatSourceError(level.error(), "pond.level"),
              "pond.level:2: error: hasSeeds needs true or false, not maybe\n"
              "  2 | hasSeeds: maybe\n");
}

TEST(LevelSource, PrintedSourceDrawsTheBoardAsAPicture) {
    const std::string text = PrintLevelSource(LevelData());
    // Two adjoining rows are matched as one string, which pins their order, top row first, as well
    // as their layout.
    EXPECT_NE(text.find("  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ N |\n"
                        "  8 | ~ \" \" \" \" \" \" \" \" ~ |\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  0 | S ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"), std::string::npos) << text;
    const std::size_t legendStart = text.find("# Tiles:");
    ASSERT_NE(legendStart, std::string::npos);
    // The search is cut down to the text between "# Tiles:" and the board. Otherwise a symbol
    // missing from the legend could be found in the picture itself.
    const std::string legend = text.substr(legendStart, text.find("board:\n") - legendStart);
    for (const BrushSymbol& brush : kBrushSymbols) {
        // The spaces on both sides make the symbol stand alone, so an 'o' within a word does not
        // count.
        EXPECT_NE(legend.find(std::string(" ") + brush.symbol + " "), std::string::npos)
            << brush.symbol;
    }
    // A 12 x 7 grid does not fit the ten by ten picture and is printed as numbers, with width
    // before height.
    EXPECT_NE(PrintLevelSource(test::OddGridLevel()).find("board: codes 12x7\n"),
              std::string::npos);
}

// Damaged sources are refused with a line inside the file, never a crash (the sanitizers watch).
TEST(LevelSource, EverySmallDamageIsReadOrRefusedCleanly) {
    const std::string original = PrintLevelSource(test::ExtremeNumbersLevel());
    const int lineCount = static_cast<int>(std::count(original.begin(), original.end(), '\n'));
    // Built from a list of characters because it holds a zero byte, which would end a plain string
    // literal. The other characters are ones the syntax gives a meaning to, a digit, a byte that
    // is never valid UTF-8 and a line break.
    const std::string replacements{'"', '|', '9', '\\', '=', '\0', '\xff', '\n'};
    int refused = 0;
    for (std::size_t pos = 0; pos < original.size(); ++pos) {
        // A deletion, and one replacement per position, taken in turn (all of them at every
        // position would make the test slow under the sanitizers for little more cover).
        const char c = replacements[pos % replacements.size()];
        // The replacement goes by position modulo 8: position 10 gets entry 2, the '9'. With the
        // deletion, each position is tried twice.
        const std::vector<std::string> damaged{
            original.substr(0, pos) + original.substr(pos + 1),
            original.substr(0, pos) + c + original.substr(pos + 1)};
        for (const std::string& source : damaged) {
            auto level = ParseLevelSource(source);
            // Some damage still leaves a valid source, for example a changed letter inside a
            // quoted string, so being accepted is no failure.
            if (!level.ok()) {
                ++refused;
                EXPECT_GE(level.error().line, 0);
                // One more than the original has, because the '\n' replacement can add a line.
                EXPECT_LE(level.error().line, lineCount + 1);
                EXPECT_FALSE(level.error().what.empty());
            }
        }
    }
    // Guards against a run that proves nothing: if every damaged source were accepted, the checks
    // in the loop would never be reached.
    EXPECT_GT(refused, 0);
}

// The example at the top of the format's documentation is a real, clean level.
TEST(LevelSource, TheDocumentedExampleCompilesAndChecksClean) {
    // A document that cannot be opened reads as empty text, and the search for the first fence
    // then stops the test.
    std::ifstream doc(std::string(NESTWARD_SOURCE_DIR) + "/docs/level-source.md");
    const std::string text{std::istreambuf_iterator<char>(doc), std::istreambuf_iterator<char>()};
    // Matches a bare fence only, so the example must be the first fenced block in the document and
    // carry no language tag.
    const std::size_t start = text.find("```\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find("```\n", start + 4);
    ASSERT_NE(end, std::string::npos);
    // Takes the text between the fences; 4 is the length of a fence with its line break. With
    // start = 100 and end = 400 it takes 296 characters from 104.
    const LevelData level = ParseOk(text.substr(start + 4, end - start - 4));
    // Stricter than having no errors: a single warning fails it too.
    EXPECT_EQ(CheckLevel(level), std::vector<Finding>{});
    // This position and the item below are tied to the document's text, so editing the example
    // there means updating them here.
    EXPECT_EQ(level.tileData->at(6, 4), 2);  // the N the text points at
    EXPECT_EQ((*level.itemData)[0], (ItemData{"item", std::nullopt, 0, 2, 2, false, true}));
}

}  // namespace
}  // namespace nw
