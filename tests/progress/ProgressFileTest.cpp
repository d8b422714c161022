// The progress file: its exact size and layout, round trips and refusals.

#include "progress/ProgressFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "level/ByteBuilder.h"
#include "level/LevelFile.h"
#include "level/ReadyMadeLayouts.h"
#include "platform/core/Settings.h"

namespace nw {
namespace {

using test::ByteBuilder;

// Writes the root class record by hand, up to but not including its values. The first list of
// bytes gives each member's kind: 0 for a primitive, 4 for a class, here levelInfo. The details
// then follow in member order: 8 is Int32, 1 Boolean, 11 Single. That is why the type name and
// library id of levelInfo stand between the seven codes before it and the two after it. The last
// number is the library id of PlayerData itself.
ByteBuilder& PlayerDataClassRecord(ByteBuilder& b) {
    return b.U8(5)
        .I32(1)
        .Str("PlayerData")
        .I32(10)
        .Strs({"visualQuality", "muteMusic", "speedSliderPosition", "volumeSliderPosition",
               "gameCompleted", "levelPack", "currentLevel", "levelInfo", "flipX", "coins"})
        .U8s({0, 0, 0, 0, 0, 0, 0, 4, 0, 0})
        .U8s({8, 1, 11, 11, 1, 8, 8})
        .Str("LevelInfo[]")
        .I32(2)
        .U8s({1, 8})
        .I32(2);
}

// Writes the class record of a first list entry, 66 bytes before its values. The id is a parameter
// because later entries name it to reuse this member list instead of repeating it.
ByteBuilder& LevelInfoClassRecord(ByteBuilder& b, std::int32_t id) {
    return b.U8(5)
        .I32(id)
        .Str("LevelInfo")
        .I32(5)
        .Strs({"done", "tries", "percent", "plus", "bestTime"})
        .U8s({0, 0, 0, 0, 0})
        .U8s({1, 8, 11, 1, 11})
        .I32(2);
}

// The total adds up as 17 bytes of header, 6 of library record, 183 of PlayerData class record, 32
// of its values, 29 of array header, 80 for the first entry, 63 * 23 for the others and 1 for the
// end: 1797.
TEST(ProgressFileLayout, DefaultRecordIs1797BytesWithAnEmptyLibraryName) {
    const auto bytes = WritePlayerData(PlayerData(), "");
    ASSERT_EQ(bytes.size(), 1797u);
    const auto start = ByteBuilder().Header(1).U8s({0x0C, 0x02, 0x00, 0x00, 0x00, 0x00}).bytes();
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
    // Classes refer to the library by id, so its name is stored once and each byte of it adds one
    // byte to the file.
    EXPECT_EQ(WritePlayerData(PlayerData(), settings::kNrbfLibraryName).size(),
              1797u + settings::kNrbfLibraryName.size());
}

TEST(ProgressFileLayout, TwoEntriesMatchTheHandWrittenStream) {
    PlayerData player;
    player.visualQuality = 2;
    player.muteMusic = true;
    player.speedSliderPosition = 7.5f;
    player.volumeSliderPosition = 0.0f;
    player.gameCompleted = true;
    player.levelPack = 1;
    player.currentLevel = 12;
    player.levelInfo =
        std::vector<LevelInfo>{{true, 3, 87.5f, false, 0.0f}, {true, 1, 100.0f, true, 12.345f}};
    player.flipX = true;
    player.coins = 3;
    ByteBuilder expected;
    expected.Header(1).Library(2, "Lib");
    PlayerDataClassRecord(expected);
    // The root's values follow in member order. Byte 9 with id 3 is a reference that stands in for
    // levelInfo; the list itself comes after the root as object 3.
    expected.I32(2).U8(1).F32(7.5f).F32(0.0f).U8(1).I32(1).I32(12).U8(9).I32(3).U8(1).I32(3);
    // The array record: object id 3, single-dimensional kind 0, rank 1, length 2, then elements of
    // class LevelInfo from library 2.
    expected.U8(7).I32(3).U8(0).I32(1).I32(2).U8(4).Str("LevelInfo").I32(2);
    LevelInfoClassRecord(expected, -4).U8(1).I32(3).F32(87.5f).U8(0).F32(0.0f);
    // The second entry is a ClassWithId record: its own id -5, then -4 to name the entry whose
    // member list it shares. Its values follow at once, without names or types.
    expected.U8(1).I32(-5).I32(-4).U8(1).I32(1).F32(100.0f).U8(1).F32(12.345f);
    expected.U8(11);
    EXPECT_EQ(WritePlayerData(player, "Lib"), expected.bytes());
    auto read = ReadPlayerData(expected);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(*read, player);
}

TEST(ProgressFileLayout, GoldenFileOfTheDefaultRecordIsUnchanged) {
    const auto golden = test::ReadFileBytes(NESTWARD_TEST_DATA "/progress_default.dat");
    // An empty golden stops the test here, before the comparison. Unlike the hand-written streams
    // above, this one pins the bytes with the library name from the settings.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(WritePlayerData(PlayerData(), settings::kNrbfLibraryName), golden);
}

TEST(ProgressFileLayout, NullLevelListIsObjectNull) {
    PlayerData player;
    player.levelInfo.reset();
    ByteBuilder expected;
    expected.Header(1).Library(2, "");
    PlayerDataClassRecord(expected);
    // Byte 10 is the null record in the place of levelInfo. No array follows, so the end record 11
    // comes right after the root's last value.
    expected.I32(1).U8(0).F32(10.0f).F32(5.0f).U8(0).I32(0).I32(0).U8(10).U8(0).I32(0).U8(11);
    EXPECT_EQ(WritePlayerData(player, ""), expected.bytes());
    auto read = ReadPlayerData(expected);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_FALSE(read->levelInfo.has_value());
}

// Comparing bits instead of floats tells -0.0 from 0.0 and lets a NaN equal itself, which == would
// not.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// write -> read -> the same fields, floats bit for bit -> write -> the same bytes
void ExpectRoundTrip(const PlayerData& player) {
    const auto first = WritePlayerData(player, settings::kNrbfLibraryName);
    auto read = ReadPlayerData(first);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(Bits(read->speedSliderPosition), Bits(player.speedSliderPosition));
    EXPECT_EQ(Bits(read->volumeSliderPosition), Bits(player.volumeSliderPosition));
    ASSERT_EQ(read->levelInfo.has_value(), player.levelInfo.has_value());
    if (player.levelInfo) {
        // The sizes must agree before the loop indexes both lists with one counter.
        ASSERT_EQ(read->levelInfo->size(), player.levelInfo->size());
        for (std::size_t i = 0; i < player.levelInfo->size(); ++i) {
            const LevelInfo& want = (*player.levelInfo)[i];
            const LevelInfo& got = (*read->levelInfo)[i];
            EXPECT_EQ(got.done, want.done);
            EXPECT_EQ(got.tries, want.tries);
            EXPECT_EQ(Bits(got.percent), Bits(want.percent)) << "entry " << i;
            EXPECT_EQ(got.plus, want.plus);
            EXPECT_EQ(Bits(got.bestTime), Bits(want.bestTime)) << "entry " << i;
        }
    }
    // Fields not compared one by one above, such as coins and currentLevel, are covered here: a
    // value lost in reading would change the second write.
    EXPECT_EQ(WritePlayerData(*read, settings::kNrbfLibraryName), first);
}

TEST(ProgressFileRoundTrip, DefaultsVariedAndEdgeValues) {
    ExpectRoundTrip(PlayerData());
    ExpectRoundTrip(PlayerData::Blank());

    PlayerData varied;
    varied.coins = 17;
    varied.currentLevel = 63;
    varied.gameCompleted = true;
    // Entry 10, for example, becomes done, 30 tries, 15 percent, plus, and 10/7 as best time, a
    // fraction with no exact float.
    for (int i = 0; i < PlayerData::kLevelRecords; ++i) {
        (*varied.levelInfo)[static_cast<std::size_t>(i)] =
            LevelInfo{i % 2 == 0, i * 3, static_cast<float>(i) * 1.5f, i % 5 == 0,
                      static_cast<float>(i) / 7.0f};
    }
    ExpectRoundTrip(varied);

    PlayerData edges;
    // None of these values is usable in play, yet the file layer must keep them as they are.
    // Bringing them into range is left to ProgressStore::Repair.
    edges.visualQuality = INT_MIN;
    edges.coins = INT_MAX;
    edges.speedSliderPosition = -0.0f;
    edges.volumeSliderPosition = std::numeric_limits<float>::quiet_NaN();
    edges.levelInfo =
        std::vector<LevelInfo>{{true, -1, std::numeric_limits<float>::infinity(), true,
                                std::numeric_limits<float>::denorm_min()},
                               {false, 0, std::bit_cast<float>(0x7FC01234u), false, -12.345f}};
    ExpectRoundTrip(edges);
    // The file layer keeps a list of any length it is given here, also one longer than the game's
    // 64 records.
    edges.levelInfo = std::vector<LevelInfo>(300);
    ExpectRoundTrip(edges);
}

TEST(ProgressFileRoundTrip, BestTimeComesBackBitForBit) {
    PlayerData player;
    (*player.levelInfo)[5].bestTime = 12.345f;
    const auto bytes = WritePlayerData(player, "");
    // Entry 5 is a ClassWithId of 9 bytes plus 14 bytes of values, after entry 0's 80 bytes.
    const std::size_t entry5 = 1797 - 1 - 63 * 23 + 4 * 23;
    // Past the 9 bytes of record type and two ids come done (1), tries (4), percent (4) and plus
    // (1). Entry 5 starts at 439, so bestTime is at 458.
    const std::size_t bestTimeAt = entry5 + 9 + 1 + 4 + 4 + 1;
    ASSERT_LT(bestTimeAt + 4, bytes.size());
    const auto expected = ByteBuilder().F32(12.345f).bytes();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + bestTimeAt));
    auto read = ReadPlayerData(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(Bits((*read->levelInfo)[5].bestTime), Bits(12.345f));
}

TEST(ProgressFileRead, RefusesMajorVersion2) {
    auto bytes = WritePlayerData(PlayerData(), "");
    // The header is one type byte and then four-byte numbers: root id at 1, header id at 5, major
    // version at 9. The low byte comes first, so setting byte 9 makes the version 2.
    bytes[9] = std::byte{2};
    auto read = ReadPlayerData(bytes);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().ToString(), "byte 9: MajorVersion 2, only 1 is read");
}

TEST(ProgressFileRead, RefusesALevelFileAndALevelReaderRefusesIt) {
    const auto level = WriteLevel(LevelData(), "x");
    auto asPlayer = ReadPlayerData(level);
    ASSERT_FALSE(asPlayer);
    EXPECT_EQ(asPlayer.error().what, "object 1 holds class LevelData, expected PlayerData");
    const auto progress = WritePlayerData(PlayerData(), "x");
    auto asLevel = ReadLevel(progress);
    ASSERT_FALSE(asLevel);
    EXPECT_EQ(asLevel.error().offset, 24u);  // the root class record, after the library
    // Peeking gives the root's class name even where a full read as a level is refused, so a
    // caller can tell the two kinds of file apart.
    auto root = PeekRootClass(progress);
    ASSERT_TRUE(root);
    EXPECT_EQ(*root, "PlayerData");
}

// Our own member lists are taken ready-made; that must change nothing the reader decides.
TEST(ProgressFileRead, OwnMemberListsTakenReadyMadeDecideAlike) {
    PlayerData player;
    player.coins = 12;
    (*player.levelInfo)[3] = LevelInfo{true, 4, 87.5f, true, 12.25f};
    // Six entries still hold the shared first record, its reuse and the varied entry 3, while the
    // sweep, with eight decodes for each byte, stays short.
    player.levelInfo->resize(6);
    test::ExpectReadyMadeLayoutsDecideAlike(WritePlayerData(player, settings::kNrbfLibraryName),
                                            ProgressFileLayouts());
}

TEST(ProgressFileRead, EveryTruncationFailsCleanly) {
    // The last cut takes away just the end record, so a file with all its values but no end is
    // refused too.
    const auto whole = WritePlayerData(PlayerData(), settings::kNrbfLibraryName);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        auto read = ReadPlayerData(std::span(whole).first(cut));
        ASSERT_FALSE(read) << "cut at " << cut;
        EXPECT_LE(read.error().offset, cut);
        EXPECT_NE(read.error().what.find("stream ends"), std::string::npos)
            << read.error().ToString();
    }
}

TEST(ProgressFileRead, MembersInAnyOrderExtrasSkippedAnyNonZeroByteIsTrue) {
    ByteBuilder b;
    b.Header(1).Library(7, "Other");
    b.U8(5).I32(1).Str("PlayerData").I32(11);
    b.Strs({"coins", "flipX", "muteMusic", "extra", "visualQuality", "speedSliderPosition",
            "volumeSliderPosition", "gameCompleted", "levelPack", "currentLevel", "levelInfo"});
    b.U8s({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}).U8s({8, 1, 1, 8, 8, 11, 11, 1, 8, 8});
    b.Str("LevelInfo[]").I32(7).I32(7);
    // The values follow the order of the names above: coins 9, flipX 0xFF, muteMusic 0, extra -3,
    // visualQuality 2, and so on to a null levelInfo. The reader must step over the four bytes of
    // extra, or each later value would be read from the wrong place.
    b.I32(9).U8(0xFF).U8(0).I32(-3).I32(2).F32(12.0f).F32(4.0f).U8(1).I32(0).I32(5).U8(10);
    b.U8(11);
    auto read = ReadPlayerData(b);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(read->coins, 9);
    EXPECT_TRUE(read->flipX);
    EXPECT_FALSE(read->muteMusic);
    EXPECT_EQ(read->visualQuality, 2);
    EXPECT_EQ(read->speedSliderPosition, 12.0f);
    EXPECT_EQ(read->currentLevel, 5);
    EXPECT_FALSE(read->levelInfo.has_value());
}

// A member name the reader does not know (here: one letter of ours in upper case) leaves our
// member missing, which is damage, never a blank field.
TEST(ProgressFileRead, AMissingMemberIsAnErrorNamingIt) {
    const auto whole = WritePlayerData(PlayerData(), "");
    // Where the length-prefixed `text` starts.
    const auto at = [&](std::string_view name) {
        // Names are stored behind a one-byte length. Searching with that byte included keeps a
        // name from matching inside a longer one. A name that is not found gives whole.size().
        const std::string text = static_cast<char>(name.size()) + std::string(name);
        const auto found = std::search(
            whole.begin(), whole.end(), text.begin(), text.end(),
            [](std::byte stored, char wanted) { return stored == static_cast<std::byte>(wanted); });
        return static_cast<std::size_t>(found - whole.begin());
    };
    // The record type and the four-byte id stand before the class name, so the record starts 5
    // bytes earlier.
    const std::size_t playerClassAt = at("PlayerData") - 5;
    // The first entry's record: type, id, "LevelInfo", MemberCount, then the names.
    const std::size_t levelInfoClassAt = at("done") - 19;
    const struct {
        const char* name;
        std::size_t classAt;
        const char* what;
    } cases[] = {
        {"visualQuality", playerClassAt, "PlayerData lacks member visualQuality"},
        {"muteMusic", playerClassAt, "PlayerData lacks member muteMusic"},
        {"speedSliderPosition", playerClassAt, "PlayerData lacks member speedSliderPosition"},
        {"volumeSliderPosition", playerClassAt, "PlayerData lacks member volumeSliderPosition"},
        {"gameCompleted", playerClassAt, "PlayerData lacks member gameCompleted"},
        {"levelPack", playerClassAt, "PlayerData lacks member levelPack"},
        {"currentLevel", playerClassAt, "PlayerData lacks member currentLevel"},
        {"levelInfo", playerClassAt, "PlayerData lacks member levelInfo"},
        {"flipX", playerClassAt, "PlayerData lacks member flipX"},
        {"coins", playerClassAt, "PlayerData lacks member coins"},
        {"done", levelInfoClassAt, "LevelInfo lacks member done"},
        {"tries", levelInfoClassAt, "LevelInfo lacks member tries"},
        {"percent", levelInfoClassAt, "LevelInfo lacks member percent"},
        {"plus", levelInfoClassAt, "LevelInfo lacks member plus"},
        {"bestTime", levelInfoClassAt, "LevelInfo lacks member bestTime"},
    };
    for (const auto& c : cases) {
        auto renamed = whole;
        const std::size_t nameAt = at(c.name);
        ASSERT_LT(nameAt, whole.size()) << c.name;
        // Skips the length byte and flips the ASCII case bit, so "coins" becomes "Coins" (0x63 to
        // 0x43). The length stays the same, so the file still parses and the offsets taken from
        // the unchanged file still hold.
        renamed[nameAt + 1] ^= std::byte{0x20};
        auto read = ReadPlayerData(renamed);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), (DecodeError{c.classAt, c.what}));
    }
}

TEST(ProgressFileRead, WrongMemberTypeIsAnError) {
    ByteBuilder b;
    b.Header(1).Library(2, "");
    // Coins is the sole member and is stored as a Single (11). Nine other members are missing too,
    // but the wrong type is what gets reported, at byte 23, where the class record starts after 17
    // bytes of header and 6 of library.
    b.U8(5).I32(1).Str("PlayerData").I32(1).Str("coins").U8(0).U8(11).I32(2).F32(3.0f).U8(11);
    auto read = ReadPlayerData(b);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().offset, 23u);
    EXPECT_EQ(read.error().what, "PlayerData member coins is stored as Single, expected Int32");
}

}  // namespace
}  // namespace nw
