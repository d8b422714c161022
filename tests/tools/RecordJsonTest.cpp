/*
 * Pins the exact JSON text printed for player and level records, and the string quoting that sits
 * beside it. Whole-text comparisons fix field order, indentation and the final newline, while
 * substring searches cover the null and empty variants. Records start from defaults or from the
 * builders in SampleLevels.h and are changed in place to reach one case. The quoting tests cover
 * two styles: JSON quoting replaces broken UTF-8 for good, while source quoting must read back to
 * the same bytes.
 */
#include "RecordJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "SampleLevels.h"
#include "level/TextEscape.h"

namespace nw {
namespace {

TEST(RecordJson, FloatsPrintShortestAndReadBackBitForBit) {
    const std::vector<std::pair<float, std::string>> cases{
        {10.0f, "10"},
        {12.345f, "12.345"},
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {100.0f / 3.0f, "33.333332"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ShortestFloat(value), text);
        const float back = std::strtof(ShortestFloat(value).c_str(), nullptr);
        // Bits are compared because -0.0f == 0.0f, so comparing the floats themselves would miss a
        // lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value));
    }
}

TEST(RecordJson, ProgressPrintsEveryFieldAndSpellsWhatJsonCannot) {
    PlayerData player;
    player.coins = 3;
    player.levelInfo->resize(2);
    (*player.levelInfo)[1] = LevelInfo{true, 4, 87.5f, true, 12.345f};
    (*player.levelInfo)[0].bestTime = std::numeric_limits<float>::quiet_NaN();
    (*player.levelInfo)[0].percent = -std::numeric_limits<float>::infinity();
    // JSON numbers have no NaN or infinity, so those two values come out as quoted strings while
    // 87.5 and 12.345 stay bare.
    EXPECT_EQ(PlayerDataJson(player),
              "{\n"
              "  \"record\": \"PlayerData\",\n"
              "  \"visualQuality\": 1,\n"
              "  \"muteMusic\": false,\n"
              "  \"speedSliderPosition\": 10,\n"
              "  \"volumeSliderPosition\": 5,\n"
              "  \"gameCompleted\": false,\n"
              "  \"levelPack\": 0,\n"
              "  \"currentLevel\": 0,\n"
              "  \"levelInfo\": [\n"
              "    {\"done\": false, \"tries\": 0, \"percent\": \"-Infinity\", \"plus\": false, "
              "\"bestTime\": \"NaN\"},\n"
              "    {\"done\": true, \"tries\": 4, \"percent\": 87.5, \"plus\": true, "
              "\"bestTime\": 12.345}\n"
              "  ],\n"
              "  \"flipX\": false,\n"
              "  \"coins\": 3\n"
              "}\n");
    // An absent list keeps its key and prints null, which a reader can tell from an empty list.
    player.levelInfo.reset();
    EXPECT_NE(PlayerDataJson(player).find("\"levelInfo\": null,"), std::string::npos);
}

TEST(RecordJson, LevelPrintsNullsAndTheGridAsRowsIndexedByY) {
    LevelData level = test::NullStringsLevel();
    // Three wide and two high, so swapped axes would show: (2, 0) must end the first printed row
    // and (0, 1) must start the second.
    level.tileData = TileGrid(3, 2, 0);
    level.tileData->at(2, 0) = 5;  // x 2, y 0
    level.tileData->at(0, 1) = 7;  // x 0, y 1
    level.eggData->resize(1);
    level.itemData->resize(1);
    // The null author and the empty levelName must print differently, as null and "".
    EXPECT_EQ(LevelDataJson(level),
              "{\n"
              "  \"record\": \"LevelData\",\n"
              "  \"author\": null,\n"
              "  \"levelName\": \"\",\n"
              "  \"fileName\": null,\n"
              "  \"timeLimit\": 60,\n"
              "  \"floorMatID\": 0,\n"
              "  \"skinID\": 0,\n"
              "  \"cameraZoom\": 70,\n"
              "  \"camRotation\": 0,\n"
              "  \"camNudgeX\": 80,\n"
              "  \"camNudgeZ\": 80,\n"
              "  \"startRot\": 90,\n"
              "  \"eggData\": [\n"
              "    {\"matID\": 0, \"x\": 1, \"y\": 1, \"active\": false}\n"
              "  ],\n"
              "  \"itemData\": [\n"
              "    {\"itemName\": null, \"itemDescription\": null, \"itemID\": 0, \"x\": 0, "
              "\"y\": 0, \"found\": false, \"active\": false}\n"
              "  ],\n"
              "  \"hasSeeds\": true,\n"
              "  \"tileData\": {\n"
              "    \"width\": 3,\n"
              "    \"height\": 2,\n"
              "    \"rows\": [\n"
              "      [0, 0, 5],\n"
              "      [7, 0, 0]\n"
              "    ]\n"
              "  }\n"
              "}\n");
}

TEST(RecordJson, EmptyAndMissingListsDiffer) {
    const std::string empty = LevelDataJson(test::EmptyListsLevel());
    // The comma belongs to the match because more fields follow eggData; tileData is the last
    // field, so its match below ends in a newline instead.
    EXPECT_NE(empty.find("\"eggData\": [],"), std::string::npos);
    const std::string missing = LevelDataJson(test::NullListsLevel());
    EXPECT_NE(missing.find("\"eggData\": null,"), std::string::npos);
    EXPECT_NE(missing.find("\"tileData\": null\n"), std::string::npos);
}

TEST(TextEscape, JsonStringsEscapeControlsAndReplaceBrokenUtf8) {
    EXPECT_EQ(QuoteJsonString("a\"b\\c\n\x01 \xC3\xA9 \xFF"),
              "\"a\\\"b\\\\c\\n\\u0001 \xC3\xA9 \\uFFFD\"");
}

TEST(TextEscape, SourceStringsKeepEveryByteRecoverable) {
    // The last two groups are an overlong slash and an encoded surrogate. Both look like
    // multi-byte characters but are invalid, so each of their bytes gets its own \x escape.
    const std::string bytes =
        "q\"b\\n\n\t\r\x7f\x01 \xC3\xA9 \xE2\x82\xAC \xFF \xC0\xAF \xED\xA0\x80";
    const std::string quoted = QuoteSourceString(bytes);
    EXPECT_EQ(quoted,
              "\"q\\\"b\\\\n\\n\\t\\r\\x7F\\x01 \xC3\xA9 \xE2\x82\xAC \\xFF \\xC0\\xAF "
              "\\xED\\xA0\\x80\"");
    auto back = UnquoteSourceString(quoted, 0);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->value, bytes);
    // The end offset lies just past the closing quote, so the whole quoted text was consumed.
    EXPECT_EQ(back->end, quoted.size());
}

TEST(TextEscape, Utf8CheckRefusesOverlongsSurrogatesAndCutSequences) {
    EXPECT_TRUE(IsUtf8("plain \xC3\xA9 \xF0\x9F\x90\xA3 \xF4\x8F\xBF\xBF"));
    // In order: an overlong NUL, an overlong U+07FF, the surrogate U+D800, U+110000 (one past the
    // highest code point, accepted above), a four-byte sequence cut after three, a lone
    // continuation byte, and a byte that UTF-8 never uses.
    for (const std::string bad : {"\xC0\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "\xF0\x9F\x90", "\x80", "\xFE"}) {
        EXPECT_FALSE(IsUtf8(bad)) << QuoteSourceString(bad);
    }
}

}  // namespace
}  // namespace nw
