// Level files: the exact stored layout, round trips, and how foreign but valid streams read.

#include "level/LevelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "level/ByteBuilder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

namespace nw {
namespace {

using test::ByteBuilder;

// The LevelData class record with library 2, exactly as our writer lays it out.
ByteBuilder& LevelDataClassRecord(ByteBuilder& b) {
    // The record holds id 1, the class name, 15 member names and then one kind byte per member in
    // the same order. After these come details only for the kinds that need them: eight Int32
    // codes, the two array class names with their library, the Boolean code and the grid's type
    // name. Strings (kind 1) add nothing. The last number is the library of LevelData itself.
    return b.U8(5)
        .I32(1)
        .Str("LevelData")
        .I32(15)
        .Strs({"author", "levelName", "fileName", "timeLimit", "floorMatID", "skinID", "cameraZoom",
               "camRotation", "camNudgeX", "camNudgeZ", "startRot", "eggData", "itemData",
               "hasSeeds", "tileData"})
        .U8s({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 3})
        .U8s({8, 8, 8, 8, 8, 8, 8, 8})
        .Str("EggData[]")
        .I32(2)
        .Str("ItemData[]")
        .I32(2)
        .U8(1)
        .Str("System.Int32[,]")
        .I32(2);
}

// Small enough to write out by hand, yet it covers the cases that shape the stream: "Ann" in three
// places, "Seeds" first as a name and then as a description, null strings, a negative number and
// both values of each flag.
LevelData TinyLevel() {
    LevelData level = LevelData::Blank();
    level.author = "Ann";
    level.levelName = "Ann";
    level.timeLimit = 60;
    level.floorMatID = 1;
    level.skinID = 2;
    level.cameraZoom = 70;
    level.camRotation = -45;
    level.camNudgeX = 80;
    level.camNudgeZ = 81;
    level.startRot = 270;
    level.eggData = std::vector<EggData>{{0, 1, 2, true}, {3, 4, 5, false}};
    level.itemData = std::vector<ItemData>{{"Seeds", std::nullopt, 7, 8, 9, false, true},
                                           {"Ann", "Seeds", 0, 0, 0, true, false}};
    level.hasSeeds = true;
    TileGrid grid(2, 3);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Each cell gets its own number, so swapped axes would show: the stored order must be
            // 0, 1, 2, 10, 11, 12.
            grid.at(x, y) = 10 * x + y;
        }
    }
    level.tileData = grid;
    return level;
}

// TinyLevel written out by hand, record by record.
std::vector<std::byte> TinyLevelBytes() {
    ByteBuilder b;
    // Ids 1 and 2 go to the root and the library, which is why the first string below gets 3.
    b.Header(1).Library(2, "Lib");
    LevelDataClassRecord(b);
    // The values follow in the order of the member names. Strings stand inline on first use, while
    // arrays are only referred to here and written after the root, so their ids 4, 5 and 6 are
    // given out before their contents.
    b.U8(6)
        .I32(3)
        .Str("Ann")  // author
        .U8(9)
        .I32(3)  // levelName: the same text again
        .U8(10)  // fileName: null
        .I32(60)
        .I32(1)
        .I32(2)
        .I32(70)
        .I32(-45)
        .I32(80)
        .I32(81)
        .I32(270)
        .U8(9)
        .I32(4)  // eggData
        .U8(9)
        .I32(5)  // itemData
        .U8(1)   // hasSeeds
        .U8(9)
        .I32(6);  // tileData
    // Single array, id 4, rank 1, length 2, with elements of class EggData from library 2.
    b.U8(7).I32(4).U8(0).I32(1).I32(2).U8(4).Str("EggData").I32(2);
    // The first entry of a class carries the full member list. Entries stored inline have negative
    // ids, but they use up the same counter: after array 6 come -7 and -8.
    b.U8(5).I32(-7).Str("EggData").I32(4).Strs({"matID", "x", "y", "active"});
    b.U8s({0, 0, 0, 0}).U8s({8, 8, 8, 1}).I32(2);
    b.I32(0).I32(1).I32(2).U8(1);
    // Later entries use the short record type 1, which names the id of the entry holding the
    // member list, here -7, and then gives only the values.
    b.U8(1).I32(-8).I32(-7).I32(3).I32(4).I32(5).U8(0);
    b.U8(7).I32(5).U8(0).I32(1).I32(2).U8(4).Str("ItemData").I32(2);
    b.U8(5).I32(-9).Str("ItemData").I32(7);
    b.Strs({"itemName", "itemDescription", "itemID", "x", "y", "found", "active"});
    b.U8s({1, 1, 0, 0, 0, 0, 0}).U8s({8, 8, 8, 1, 1}).I32(2);
    // "Seeds" is new text and takes id 10, right after entry -9. The lone 10 that follows is the
    // null record for the description, not an id.
    b.U8(6).I32(10).Str("Seeds").U8(10).I32(7).I32(8).I32(9).U8(0).U8(1);
    // Both texts are known by now: the name refers to "Ann", id 3, and the description to "Seeds",
    // id 10.
    b.U8(1).I32(-11).I32(-9).U8(9).I32(3).U8(9).I32(10).I32(0).I32(0).I32(0).U8(1).U8(0);
    // Rectangular array of rank 2 with lengths 2 and 3, holding primitive Int32 values. The cells
    // follow without record types, the second index running fastest.
    b.U8(7).I32(6).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
    b.I32(0).I32(1).I32(2).I32(10).I32(11).I32(12);
    b.U8(11);
    return b.bytes();
}

TEST(LevelFileLayout, TinyLevelMatchesTheHandWrittenStream) {
    // Writer and reader are each held against the hand-written bytes. A round trip alone would
    // miss a mistake that both of them share.
    EXPECT_EQ(WriteLevel(TinyLevel(), "Lib"), TinyLevelBytes());
    auto read = ReadLevel(TinyLevelBytes());
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(*read, TinyLevel());
}

TEST(LevelFileLayout, DefaultLevelStartsWithHeaderLibraryAndClassRecord) {
    const auto bytes = WriteLevel(LevelData(), settings::kNrbfLibraryName);
    ByteBuilder expected;
    expected.Header(1).Library(2, settings::kNrbfLibraryName);
    LevelDataClassRecord(expected);
    // Then the three distinct strings with ids 3, 4, 5.
    expected.U8(6).I32(3).Str("Pondo").U8(6).I32(4).Str("New Level").U8(6).I32(5).Str("Filename");
    // Must come before the comparison, because std::equal is given no end for the second range and
    // would read past a shorter one.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.bytes().begin(), expected.bytes().end(), bytes.begin()));
    EXPECT_EQ(std::to_integer<int>(bytes.back()), 11);  // MessageEnd
}

TEST(LevelFileLayout, GoldenFileOfTheDefaultLevelIsUnchanged) {
    const auto golden = test::ReadFileBytes(NESTWARD_TEST_DATA "/level_default.dat");
    // A missing file reads as empty, so this tells a wrong path apart from a changed layout.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(WriteLevel(LevelData(), settings::kNrbfLibraryName), golden);
}

TEST(LevelFileLayout, LongStringTakesTwoBytePrefix) {
    LevelData level;
    level.author = std::string(200, 'a');
    const auto bytes = WriteLevel(level, "");
    // The length 200 is 1 * 128 + 72. The low seven bits come first with the top bit set, 72 + 128
    // = 0xC8, and then 0x01.
    const auto record = ByteBuilder().U8(6).I32(3).U8s({0xC8, 0x01, 'a', 'a'}).bytes();
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), record.begin(), record.end()), bytes.end());
    auto read = ReadLevel(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(read->author, level.author);
}

TEST(LevelFileLayout, EmptyItemListIsAnArrayOfLengthZero) {
    LevelData level;
    level.itemData = std::vector<ItemData>{};
    const auto bytes = WriteLevel(level, "");
    // id 7, Single, rank 1, length 0, Class ItemData from library 2, then straight to the grid.
    auto header = ByteBuilder().U8(7).I32(7).U8(0).I32(1).I32(0).U8(4).Str("ItemData").I32(2);
    // The grid's array record, id 8, must follow at once. An item entry written in between would
    // break this match.
    header.U8(7).I32(8).U8(2);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), header.bytes().begin(), header.bytes().end()),
              bytes.end());
    auto read = ReadLevel(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    ASSERT_TRUE(read->itemData.has_value());
    EXPECT_TRUE(read->itemData->empty());
}

TEST(LevelFileLayout, NullArraysAndStringsTakeNoId) {
    LevelData level = LevelData::Blank();
    level.levelName = "Only";
    level.tileData = TileGrid(1, 1, 5);
    auto bytes = WriteLevel(level, "");
    ByteBuilder expected;
    expected.Header(1).Library(2, "");
    LevelDataClassRecord(expected);
    // Only the middle string takes an id, 3, so the grid further down gets 4.
    expected.U8(10).U8(6).I32(3).Str("Only").U8(10);
    // The eight numbers from timeLimit to startRot, all zero in a blank level.
    for (int i = 0; i < 8; ++i) {
        expected.I32(0);
    }
    // Null eggData, null itemData, hasSeeds false, then the reference to the grid.
    expected.U8(10).U8(10).U8(0).U8(9).I32(4);
    expected.U8(7).I32(4).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(5).U8(11);
    EXPECT_EQ(bytes, expected.bytes());
    auto read = ReadLevel(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(*read, level);
}

// write -> read -> equal -> write -> the same bytes
void ExpectRoundTrip(const LevelData& level) {
    // The second write at the end also checks that sharing of texts and numbering of ids come out
    // the same from a level that was read as from one that was built.
    const auto first = WriteLevel(level, settings::kNrbfLibraryName);
    auto read = ReadLevel(first);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(*read, level);
    EXPECT_EQ(WriteLevel(*read, settings::kNrbfLibraryName), first);
}

TEST(LevelFileRoundTrip, DefaultRandomAndEdgeLevels) {
    ExpectRoundTrip(LevelData());
    Random random(99);
    ExpectRoundTrip(LevelData(7, random));
    ExpectRoundTrip(LevelData::Blank());
    ExpectRoundTrip(TinyLevel());

    LevelData edges;
    // Empty and null strings are different values and must stay apart through the round trip. The
    // item fields below check the same in both directions.
    edges.author = "";
    edges.levelName = "N\xC3\xA9st \xF0\x9F\x90\xA6";  // two- and four-byte UTF-8
    // Over 127 bytes, so the length prefix takes two bytes.
    edges.fileName = std::string(300, 'f');
    edges.timeLimit = INT_MIN;
    edges.floorMatID = INT_MAX;
    edges.startRot = -1;
    edges.hasSeeds = false;
    edges.eggData = std::vector<EggData>{};
    edges.itemData->front().itemDescription = "";
    edges.itemData->back().itemName.reset();
    // A grid without cells is still present, and must not come back as a missing one.
    edges.tileData = TileGrid(0, 0);
    ExpectRoundTrip(edges);

    // Very uneven sides would expose width and height being swapped, and the fill of -7 shows that
    // cells keep their sign.
    edges.tileData = TileGrid(1, 200, -7);
    ExpectRoundTrip(edges);
}

int CountText(const std::vector<std::byte>& bytes, std::string_view text) {
    int count = 0;
    auto at = bytes.begin();
    // The two ranges hold different types, std::byte and char, which have no == between them.
    const auto same = [](std::byte b, char c) { return std::to_integer<char>(b) == c; };
    while ((at = std::search(at, bytes.end(), text.begin(), text.end(), same)) != bytes.end()) {
        ++count;
        // Moves on by one byte, not by the length of the text, so overlapping matches would be
        // counted too.
        ++at;
    }
    return count;
}

TEST(LevelFileRoundTrip, SharedTextIsStoredOnceAndReadIntoBothFields) {
    LevelData level;
    level.author = "Pondo";
    level.levelName = "Pondo";
    const auto bytes = WriteLevel(level, "");
    // Counting over the whole stream catches a second copy anywhere, not just next to the first.
    EXPECT_EQ(CountText(bytes, "Pondo"), 1);
    // author is BinaryObjectString 3; levelName refers to it.
    const auto shared = ByteBuilder().U8(6).I32(3).Str("Pondo").U8(9).I32(3).bytes();
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), shared.begin(), shared.end()), bytes.end());
    auto read = ReadLevel(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(read->author, "Pondo");
    EXPECT_EQ(read->levelName, "Pondo");
}

TEST(PeekRootClass, NamesTheRootClass) {
    auto level = PeekRootClass(WriteLevel(LevelData(), "x"));
    ASSERT_TRUE(level) << level.error().ToString();
    EXPECT_EQ(*level, "LevelData");
    // This stream ends right after its header, so RootId 1 names nothing. The error points at the
    // RootId field, which starts at byte 1.
    auto broken = PeekRootClass(ByteBuilder().Header(1).U8(11).bytes());
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().offset, 1u);
}

// ---- Streams our writer never makes but the reader accepts ----

// A LevelData whose members come in another order, with other ids, a forward string reference,
// an odd library name, an extra member, a missing member and a boolean byte of 2.
TEST(LevelFileForeign, MembersMatchByNameAndExtrasAreIgnored) {
    ByteBuilder b;
    b.Header(50).Library(9, "Some.Other.Library, Version=3.1");
    b.U8(5).I32(50).Str("LevelData").I32(7);
    b.Strs({"tileData", "hasSeeds", "levelName", "unused", "note", "author", "timeLimit"});
    // One kind per name above: system class, primitive, string, primitive, string, string,
    // primitive. The next line gives details only for the system class and the three primitives,
    // then library 9.
    b.U8s({3, 0, 1, 0, 1, 1, 0});
    b.Str("System.Int32[,]").U8(1).U8(8).U8(8).I32(9);
    b.U8(9).I32(-3);  // tileData: forward reference
    b.U8(2);          // hasSeeds: any non-zero byte is true
    b.U8(9).I32(77);  // levelName: forward reference to a string
    b.I32(123);       // unused
    b.U8(6).I32(12).Str("ignored");
    b.U8(10);   // author: null
    b.I32(45);  // timeLimit
    // The grid is 3 by 2 and carries the negative id that tileData referred to. Its sign has no
    // bearing on whether it can be the target of a reference.
    b.U8(7).I32(-3).U8(2).I32(2).I32(3).I32(2).U8(0).U8(8);
    b.I32(1).I32(2).I32(3).I32(4).I32(5).I32(6);
    b.U8(6).I32(77).Str("Far");
    b.U8(11);
    auto read = ReadLevel(b);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(read->levelName, "Far");
    EXPECT_FALSE(read->author.has_value());
    EXPECT_TRUE(read->hasSeeds);
    EXPECT_EQ(read->timeLimit, 45);
    EXPECT_EQ(read->cameraZoom, 0) << "a missing member stays blank";
    EXPECT_FALSE(read->eggData.has_value());
    ASSERT_TRUE(read->tileData.has_value());
    EXPECT_EQ(read->tileData->width, 3);
    EXPECT_EQ(read->tileData->height, 2);
    // Cells are stored with y running fastest, so (1, 0) is at index 1 * 2 + 0 = 2, the third
    // value. In the same way (2, 1) is at index 5 and holds 6.
    EXPECT_EQ(read->tileData->at(1, 0), 3);
    EXPECT_EQ(read->tileData->at(2, 1), 6);
}

// Egg entries written by reference instead of inline, with a library announced mid-array.
TEST(LevelFileForeign, EntriesByReferenceAndLateLibrary) {
    ByteBuilder b;
    b.Header(1).Library(2, "A");
    b.U8(5).I32(1).Str("LevelData").I32(1).Str("eggData").U8(4).Str("EggData[]").I32(2).I32(2);
    b.U8(9).I32(20);
    // The array declares two elements. The library record between them must not be counted as one,
    // or the second entry would have no place.
    b.U8(7).I32(20).U8(0).I32(1).I32(2).U8(4).Str("EggData").I32(2);
    b.U8(9).I32(30);  // entry 0 by reference
    b.Library(3, "B");
    // This entry lists only x and active, and takes its class from library 3, which was announced
    // just before it.
    b.U8(5).I32(-31).Str("EggData").I32(2).Strs({"x", "active"}).U8s({0, 0, 8, 1}).I32(3);
    b.I32(4).U8(1);
    // The target of entry 0 comes after the array and has a member list of its own, with only y.
    b.U8(5).I32(30).Str("EggData").I32(1).Str("y").U8(0).U8(8).I32(2).I32(9);
    b.U8(11);
    auto read = ReadLevel(b);
    ASSERT_TRUE(read) << read.error().ToString();
    ASSERT_TRUE(read->eggData.has_value());
    ASSERT_EQ(read->eggData->size(), 2u);
    // Members an entry does not list stay zero or false, so only y is set here, and only x and
    // active in the next one.
    EXPECT_EQ((*read->eggData)[0], (EggData{0, 0, 9, false}));
    EXPECT_EQ((*read->eggData)[1], (EggData{0, 4, 0, true}));
}

}  // namespace
}  // namespace nw
