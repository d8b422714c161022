// The game's command line: what each mode accepts, and a clear refusal of everything else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameOptions.h"

namespace nw::app {
namespace {

// Hands ParseGameOptions argument lists without a program name and checks either the options it
// returns or its error text. Three tests read fields back from accepted lines, and the last runs a
// table of refused ones. Each test asserts success or failure first, because the options exist
// only on success and the error only on failure.
TEST(GameOptionsTest, TheWindowedGameTakesItsFolderSeedAndFullscreen) {
    auto options = ParseGameOptions(
        {"--packaged", "/p", "--data", "/d", "--seed", "4294967295", "--fullscreen"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->packaged, "/p");
    EXPECT_EQ(options->data, "/d");
    // The largest 32-bit unsigned value, 2^32 - 1; the table of refusals holds the next number up,
    // so the two together pin the limit.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_FALSE(options->screenshot);
}

TEST(GameOptionsTest, TheScreenshotModeTakesScriptFramesAndSize) {
    auto options = ParseGameOptions(
        {"--screenshot", "out.png", "--script", "-", "--frames", "170", "--size", "640x360"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->frames, 170);
    EXPECT_EQ(options->width, 640);
    EXPECT_EQ(options->height, 360);
}

TEST(GameOptionsTest, WithoutASizeAScreenshotIsAsLargeAsTheWindow) {
    auto options = ParseGameOptions({"--screenshot", "out.png"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 720);
    // An omitted count reads as false, which no accepted count can do, since 0 is refused.
    EXPECT_FALSE(options->frames);
}

TEST(GameOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // Each row pairs arguments with a fragment of the expected message. Sizes are tried just
    // outside both ends of the range: width 0 and width 4097.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--data"}, "--data needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "4294967296"}, "--seed takes a whole number"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames takes a whole number from 1 up"},
        {{"--screenshot", "a.png", "--frames", "12x"}, "--frames takes a whole number"},
        {{"--screenshot", "a.png", "--size", "640"}, "--size takes WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--size", "0x360"}, "--size takes WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--size", "4097x100"}, "each 1 to 4096"},
        {{"--screenshot", "a.png", "--size", "x"}, "--size takes WIDTHxHEIGHT"},
        {{"--script", "s.txt"}, "--script goes with --screenshot"},
        {{"--size", "10x10"}, "--size goes with --screenshot"},
        {{"--screenshot", "a.png", "--fullscreen"}, "--fullscreen does not go with --screenshot"},
    };
    for (const auto& [args, message] : cases) {
        auto options = ParseGameOptions(args);
        ASSERT_FALSE(options) << args.front();
        // A substring search, so wording around the fragment may change without breaking the row.
        EXPECT_NE(options.error().find(message), std::string::npos) << "got: " << options.error();
    }
}

}  // namespace
}  // namespace nw::app
