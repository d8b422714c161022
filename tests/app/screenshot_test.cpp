// The real nestward binary in its screenshot mode: pictures of the title screen and of play
// checked for what a player would see (the board where the camera puts it, the HUD), and the
// runs that must fail with a message naming what is missing.

#include <stb_image.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "HeadlessGame.h"
#include "ScriptRunner.h"
#include "flow/GameManager.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "platform/core/Camera.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/sdl/SceneRenderer.h"
#include "player/PlayerController.h"
#include "progress/PlayerData.h"
#include "progress/ProgressFile.h"

namespace nw {
namespace {

namespace fs = std::filesystem;

// CI installs the virtual display and the key typer (scripts/deps.sh); a machine without them
// fails these tests rather than skipping them.
constexpr const char* kNoVirtualDisplay =
    "xvfb-run or xdotool is not installed: scripts/deps.sh installs them";

bool HasVirtualDisplay() {
    return std::system(
               "command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Starts play, waits out the input hold, then hops three times (on the first level, along
// the stones to the egg; whatever the board, a screen in play).
constexpr const char* kPlayScript =
    "40 call StartGame\n100 press RIGHT\n120 press RIGHT\n140 press RIGHT\n";
constexpr int kPlayFrames = 170;

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::vec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The mean colour of the (2r+1)^2 pixels around a point.
    glm::vec3 Patch(glm::ivec2 centre, int r) const {
        glm::vec3 sum(0.0f);
        for (int y = centre.y - r; y <= centre.y + r; ++y) {
            for (int x = centre.x - r; x <= centre.x + r; ++x) {
                sum += at(x, y);
            }
        }
        return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
    }
    std::size_t DistinctColours() const {
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            colours.insert(rgb[i] | rgb[i + 1] << 8 | rgb[i + 2] << 16);
        }
        return colours.size();
    }
    // Pixels in [x0, x1) x [y0, y1) within `tolerance` (summed over the channels) of a colour.
    int PixelsNear(glm::vec3 colour, float tolerance, int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec3 d = glm::abs(at(x, y) - colour);
                count += d.r + d.g + d.b <= tolerance ? 1 : 0;
            }
        }
        return count;
    }
    // Pixels in [x0, x1) x [y0, y1) as light as the HUD's white and cream text; the pond's
    // lightest blue is far from it.
    int WhitePixels(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec3 c = at(x, y);
                count += c.r >= 235 && c.g >= 235 && c.b >= 220 ? 1 : 0;
            }
        }
        return count;
    }
};

// The bird's feathers: near white and as blue as they are red, unlike the cream start marker
// and sand. Only pixels that changed between two pictures count, which leaves out the HUD.
bool LooksLikeFeathers(glm::vec3 c) {
    return c.r >= 200.0f && c.g >= 200.0f && c.b >= 0.96f * c.r;
}

// The mean position of the feather pixels in one picture among the pixels that differ between
// the two; none when there are too few to be the bird.
std::optional<glm::vec2> BirdAmongChanges(const Picture& shown, const Picture& other) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const glm::vec3 c = shown.at(x, y);
            const glm::vec3 d = glm::abs(c - other.at(x, y));
            if (d.r + d.g + d.b > 60.0f && LooksLikeFeathers(c)) {
                sum += glm::vec2(x, y);
                ++count;
            }
        }
    }
    if (count < 30) {
        return std::nullopt;
    }
    return sum / static_cast<float>(count);
}

float Difference(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work_ = fs::path(NESTWARD_TEST_OUTPUT) / info->name();
        fs::remove_all(work_);
        fs::create_directories(work_);
    }

    // Runs the game binary with these arguments after an environment prefix ("env ...").
    GameRun RunGame(const std::vector<std::string>& args, const std::string& environment = "") {
        std::string command = environment + " " + Quoted(NESTWARD_GAME_BINARY);
        for (const std::string& arg : args) {
            command += " " + Quoted(arg);
        }
        const fs::path out = work_ / "stdout.txt";
        const fs::path err = work_ / "stderr.txt";
        command += " </dev/null >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int raw = std::system(command.c_str());
        GameRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(out);
        run.err = ReadText(err);
        return run;
    }

    std::string WriteScript(const std::string& text) {
        const fs::path path = work_ / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }

    static Picture Load(const fs::path& path) {
        Picture picture;
        int channels = 0;
        unsigned char* pixels =
            stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
        if (pixels) {
            picture.rgb.assign(
                pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(pixels);
        }
        return picture;
    }

    // Where the start tile's centre and the centre of a water cell beside it land in a picture
    // of that size, after the same script has run headless.
    struct Spots {
        glm::ivec2 start;
        glm::ivec2 water;
    };
    Spots ProjectStartTile(const std::string& script, int frames) {
        const fs::path data = work_ / "projection-data";
        fs::create_directories(data);
        sim::HeadlessGameOptions options;
        options.packaged = std::make_unique<FolderPackagedFiles>(NESTWARD_PACKAGED_DIR);
        options.dataPath = data.string();
        options.width = kWidth;
        options.height = kHeight;
        sim::HeadlessGame game(std::move(options));
        auto commands = sim::ParseScript(script);
        EXPECT_TRUE(commands);
        std::ostringstream dumps;
        sim::ScriptRunner(*commands).Run(game, frames, dumps);

        const Camera* camera = Camera::Main(game.scene());
        EXPECT_NE(camera, nullptr);
        const glm::mat4 viewProjection = SceneRenderer::ViewProjection(
            *camera, static_cast<float>(kWidth) / static_cast<float>(kHeight));
        const auto toPixel = [&](const GameObject& tile) {
            const glm::vec4 clip = viewProjection * glm::vec4(tile.worldPosition(), 1.0f);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            return glm::ivec2(static_cast<int>((ndc.x + 1.0f) * 0.5f * kWidth),
                              static_cast<int>((1.0f - ndc.y) * 0.5f * kHeight));
        };
        const PlayerController& pc = game.game().pc();
        const auto& tiles = game.game().gm().tiles;
        const GameObject& start = *tiles[pc.startX][pc.startY];
        EXPECT_EQ(start.tag(), "Start");
        // The first water cell in the start's row, looking left then right.
        const GameObject* water = nullptr;
        for (int dx : {-1, -2, 1, 2}) {
            const int x = pc.startX + dx;
            if (x >= 0 && x < 10 && tiles[x][pc.startY]->tag() == "Water") {
                water = tiles[x][pc.startY].get();
                break;
            }
        }
        EXPECT_NE(water, nullptr);
        return {toPixel(start), water ? toPixel(*water) : glm::ivec2(0)};
    }

    // A packaged folder with the game's fonts and these levels (sources, in catalogue order).
    fs::path PackagedWith(const std::vector<std::string>& sources) {
        const fs::path packaged = work_ / "packaged";
        fs::create_directories(packaged);
        for (const auto& entry : fs::directory_iterator(NESTWARD_PACKAGED_DIR)) {
            if (entry.path().extension() != ".dat") {
                fs::copy(entry.path(), packaged / entry.path().filename(),
                         fs::copy_options::recursive);
            }
        }
        for (std::size_t i = 0; i < sources.size(); ++i) {
            auto level = ParseLevelSource(sources[i]);
            EXPECT_TRUE(level) << FormatSourceError(level.error(), "level " + std::to_string(i));
            const std::vector<std::byte> bytes = WriteLevel(*level, settings::kNrbfLibraryName);
            std::ofstream(packaged / ("0" + std::to_string(i + 1) + ".dat"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        return packaged;
    }

    // The last frame of a scripted run as a picture.
    Picture Shoot(const std::string& name, const std::string& script, int frames,
                  const std::string& size, const fs::path& packaged) {
        const fs::path png = work_ / (name + ".png");
        const fs::path scriptFile = work_ / (name + ".txt");
        std::ofstream(scriptFile) << script;
        const GameRun run =
            RunGame({"--screenshot", png.string(), "--script", scriptFile.string(), "--frames",
                     std::to_string(frames), "--size", size, "--packaged", packaged.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return Load(png);
    }

    // What every picture of the game shows: the asked size, a real picture, the HUD's top bar.
    void ExpectAGameScreen(const Picture& picture) {
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        EXPECT_GT(picture.DistinctColours(), 300u) << "a blank or flat picture";
        const int bar = kHeight / 6;
        // The coins at the top left, the level and try counters at the top right.
        EXPECT_GT(picture.WhitePixels(0, 0, kWidth / 8, bar), 20) << "no coin count";
        EXPECT_GT(picture.WhitePixels(kWidth * 3 / 4, 0, kWidth, bar), 40) << "no level counter";
        // The pond in the middle of the picture, away from text, is never that white.
        EXPECT_LT(
            picture.WhitePixels(kWidth * 3 / 5, kHeight * 3 / 10, kWidth * 3 / 4, kHeight * 3 / 5),
            5);
    }

    // Runs the windowed game under a virtual display on a fresh data folder and types into it:
    // `keys` is shell run 3 s after the window appeared, with `key K...` typing into the window.
    // Returns the progress file the game left.
    PlayerData PlayInTheWindow(const std::string& keys) {
        const std::string script =
            "sh -c '\"$0\" --data \"$1\" & game=$!; "
            "window=$(xdotool search --sync --name Nestward | head -n 1); "
            "key() { xdotool key --window $window \"$@\"; }; sleep 3; " +
            keys + "; kill -TERM $game; wait $game'";
        const fs::path data = work_ / "data";
        const GameRun run =
            RunGame({data.string()}, "timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' " + script);
        EXPECT_EQ(run.status, 0) << run.err;
        std::ifstream file(data / "save.dat", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        auto progress = ReadPlayerData(std::as_bytes(std::span(bytes.data(), bytes.size())));
        EXPECT_TRUE(progress) << "the progress file does not read back";
        return progress ? std::move(*progress) : PlayerData();
    }

    fs::path work_;
};

TEST_F(ScreenshotTest, TheTitleScreenShowsTheTitleMenuOverTheBoard) {
    const fs::path png = work_ / "title.png";
    const GameRun run = RunGame({"--screenshot", png.string(), "--script", WriteScript("0 dump\n"),
                                 "--frames", "2", "--size", "640x360"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"menus\":[1]"), std::string::npos) << "the dump of frame 0";
    const Picture picture = Load(png);
    ExpectAGameScreen(picture);
    // The title word above the menu: big white letters.
    EXPECT_GT(picture.WhitePixels(kWidth / 4, kHeight / 8, kWidth * 3 / 4, kHeight / 3), 1500);
}

TEST_F(ScreenshotTest, APlayScreenShowsTheBoardWhereTheCameraPutsIt) {
    const fs::path png = work_ / "play.png";
    const GameRun run = RunGame({"--screenshot", png.string(), "--script", WriteScript(kPlayScript),
                                 "--frames", std::to_string(kPlayFrames), "--size", "640x360"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture = Load(png);
    ExpectAGameScreen(picture);
    const Spots spots = ProjectStartTile(kPlayScript, kPlayFrames);
    ASSERT_GT(spots.start.x, 10);
    ASSERT_LT(spots.start.x, kWidth - 10);
    ASSERT_GT(spots.start.y, 10);
    ASSERT_LT(spots.start.y, kHeight - 10);
    const glm::vec3 tile = picture.Patch(spots.start, 3);
    const glm::vec3 water = picture.Patch(spots.water, 3);
    EXPECT_GT(Difference(tile, water), 60.0f)
        << "the start tile at " << spots.start.x << "," << spots.start.y << " looks like water";
}

// On an open sand board the bird may hop every way. After 0 to 3 turns of the camera each
// arrow must carry it toward its own side of the screen, measured in the pictures before and
// after the hop: up means up the screen, right means right, whatever the turn.
TEST_F(ScreenshotTest, EachArrowHopsTheBirdTowardItsSideOfTheScreenAtEveryCameraTurn) {
    const fs::path packaged =
        PackagedWith({"levelName: \"Sand\"\nboard:\n"
                      "  9 | . . . . . . . . . . |\n"
                      "  8 | . . . . . . . . . . |\n"
                      "  7 | . . . . . . . . . . |\n"
                      "  6 | . . . . . . . . . . |\n"
                      "  5 | . . . . . . . . . . |\n"
                      "  4 | . . . . S . . . . . |\n"
                      "  3 | . . . . . . . . . . |\n"
                      "  2 | . . . . . . . . . . |\n"
                      "  1 | . . . . . . . . . . |\n"
                      "  0 | . . . . . . . . . . |\n"});
    struct Arrow {
        const char* name;
        glm::vec2 side;  // on screen, y down
    };
    const Arrow arrows[] = {
        {"UP", {0, -1}}, {"DOWN", {0, 1}}, {"LEFT", {-1, 0}}, {"RIGHT", {1, 0}}};
    for (int turns = 0; turns < 4; ++turns) {
        std::string script = "40 call StartGame\n";
        for (int t = 0; t < turns; ++t) {
            script += std::to_string(100 + 10 * t) + " press RB\n";
        }
        const std::string before = "turns" + std::to_string(turns);
        const Picture still = Shoot(before, script, 150, "640x360", packaged);
        for (const Arrow& arrow : arrows) {
            const std::string name = before + "-" + arrow.name;
            const Picture hopped =
                Shoot(name, script + "150 press " + arrow.name + "\n", 175, "640x360", packaged);
            const auto from = BirdAmongChanges(still, hopped);
            const auto to = BirdAmongChanges(hopped, still);
            ASSERT_TRUE(from && to) << name << ": the bird is not seen to move";
            const glm::vec2 motion = *to - *from;
            EXPECT_GT(glm::dot(motion, arrow.side), 8.0f)
                << name << ": the bird moved by " << motion.x << "," << motion.y << " px";
        }
    }
}

// What a failure costs, on screen: a restart's spent coin rises as a red "-1" beside the coin
// count, and a try whose time runs out says so in the middle of the screen before the reset.
TEST_F(ScreenshotTest, TheScreenShowsWhatAFailureCosts) {
    const glm::vec3 spentRed(255.0f, 110.0f, 90.0f);
    const glm::vec3 statusCream(255.0f, 244.0f, 200.0f);
    const auto shoot = [&](const std::string& name, const std::string& script, int frames) {
        const fs::path png = work_ / (name + ".png");
        const GameRun run = RunGame({"--screenshot", png.string(), "--script", WriteScript(script),
                                     "--frames", std::to_string(frames), "--size", "640x360"});
        EXPECT_EQ(run.status, 0) << run.err;
        return Load(png);
    };
    const Picture playing = shoot("playing", "40 call StartGame\n", 130);
    const Picture restarted = shoot("restarted", "40 call StartGame\n120 press A\n", 130);
    const Picture timedOut = shoot("timed-out", "40 call StartGame\n", 52 + 1800 + 20);
    ExpectAGameScreen(restarted);
    ExpectAGameScreen(timedOut);
    const auto spent = [&](const Picture& p) {
        return p.PixelsNear(spentRed, 60.0f, 0, 0, kWidth / 4, kHeight / 8);
    };
    EXPECT_EQ(spent(playing), 0);
    EXPECT_GT(spent(restarted), 15) << "no -1 beside the coins";
    // The status line's band, above the middle of the screen.
    const auto status = [&](const Picture& p) {
        return p.PixelsNear(statusCream, 40.0f, kWidth / 5, kHeight / 4, kWidth * 4 / 5,
                            kHeight / 2);
    };
    EXPECT_LT(status(playing), 20);
    EXPECT_GT(status(timedOut), 300) << "no word of the time-out";
}

// Small things a player meets, measured in pictures: the erase button carries a word, a silver
// medal is far from a locked level's grey, the crown button says what it is, the quit button's
// press darkens the screen at once, and a focused slider's ring leaves its value clear.
TEST_F(ScreenshotTest, ButtonsSayWhatTheyAreAndMedalsStandApartFromLockedLevels) {
    PlayerData progress;
    progress.coins = 3;
    progress.currentLevel = 2;
    (*progress.levelInfo)[0] = LevelInfo{true, 1, 80.0f, false, 0.0f};  // silver
    (*progress.levelInfo)[1] = LevelInfo{true, 1, 100.0f, true, 0.0f};  // gold
    const fs::path data = work_ / "data";
    fs::create_directories(data);
    const auto bytes = WritePlayerData(progress, settings::kNrbfLibraryName);
    std::ofstream(data / "save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const auto shoot = [&](const std::string& name, const std::string& script, int frames) {
        const fs::path png = work_ / (name + ".png");
        const GameRun run =
            RunGame({"--screenshot", png.string(), "--script", WriteScript(script), "--data",
                     data.string(), "--frames", std::to_string(frames), "--size", "1280x720"});
        EXPECT_EQ(run.status, 0) << run.err;
        return Load(png);
    };
    const auto dark = [](const Picture& p, int x0, int y0, int x1, int y1) {
        return p.PixelsNear(glm::vec3(40.0f, 44.0f, 52.0f), 90.0f, x0, y0, x1, y1);
    };

    // Level select: ten buttons a row from (-324, 195) at 72 apart, 60 across.
    const Picture levels = shoot("levels", "40 call StartGame\n100 press Back\n", 110);
    const auto face = [&](int level) {
        return levels.Patch({640 - 324 + 72 * (level - 1) - 18, 360 - 195}, 2);
    };
    const glm::vec3 silver = face(1);
    const glm::vec3 locked = face(4);
    const auto lightness = [](glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; };
    EXPECT_GT(lightness(silver) - lightness(locked), 80.0f)
        << "silver " << silver.r << "," << silver.g << "," << silver.b << " against locked "
        << locked.r << "," << locked.g << "," << locked.b;
    EXPECT_GT(Difference(silver, face(2)), 100.0f) << "silver against gold";

    // The settings menu, its focus on the volume slider.
    const Picture settings = shoot("settings", "40 call StartGame\n100 press Start\n", 110);
    EXPECT_GT(dark(settings, 590, 445, 710, 485), 150) << "the erase button is blank";
    // The volume value (5) sits on the knob at the slider's middle: dark digits on white.
    EXPECT_GT(dark(settings, 738, 152, 762, 178), 20) << "the focus ring covers the value";

    // The quit button's press: the whole screen darkens under "Saving and closing..." at once.
    const Picture before = shoot("before-quit", "40 call StartGame\n", 101);
    const Picture quitting = shoot("quitting", "40 call StartGame\n100 call QuitToDesktop\n", 101);
    const glm::vec3 pondBefore = before.Patch({900, 300}, 4);
    const glm::vec3 pondQuitting = quitting.Patch({900, 300}, 4);
    EXPECT_LT(lightness(pondQuitting), lightness(pondBefore) * 0.6f);
    EXPECT_GT(quitting.WhitePixels(380, 330, 900, 390), 1500) << "no closing message";
}

// A title screen with no level to play says why, below the title menu, clear of the big title
// word, for a folder without levels and for one whose only level is damaged.
TEST_F(ScreenshotTest, WithNoLevelToPlayTheTitleSaysSoBelowItsMenu) {
    const glm::vec3 statusCream(255.0f, 244.0f, 200.0f);
    const fs::path packaged = PackagedWith({});
    for (const bool damagedLevel : {false, true}) {
        SCOPED_TRACE(damagedLevel ? "a damaged level" : "no level");
        if (damagedLevel) {
            std::ofstream(packaged / "01.dat") << "garbage, not a stored stream";
        }
        const Picture picture =
            Shoot(damagedLevel ? "damaged" : "empty", "0 dump\n", 2, "640x360", packaged);
        const auto cream = [&](int y0, int y1) {
            return picture.PixelsNear(statusCream, 12.0f, 0, y0, kWidth, y1);
        };
        EXPECT_LT(cream(kHeight / 8, kHeight / 3), 20) << "the message over the title word";
        EXPECT_GT(cream(kHeight * 6 / 7, kHeight), 300) << "no message below the menu";
    }
}

TEST_F(ScreenshotTest, UnderAVirtualDisplayTheScreenshotIsTheSame) {
    ASSERT_TRUE(HasVirtualDisplay()) << kNoVirtualDisplay;
    const fs::path png = work_ / "xvfb.png";
    const GameRun run =
        RunGame({"--screenshot", png.string(), "--frames", "2", "--size", "640x360"},
                "xvfb-run -a -s '-screen 0 1024x768x24'");
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectAGameScreen(Load(png));
}

TEST_F(ScreenshotTest, TheWindowedGameRunsUnderAVirtualDisplayUntilAskedToClose) {
    ASSERT_TRUE(HasVirtualDisplay()) << kNoVirtualDisplay;
    // SIGTERM reaches SDL as a request to quit, as closing the window does.
    const std::string script =
        "sh -c '\"$0\" --data \"$1\" & game=$!; sleep 4; kill -TERM $game; wait $game'";
    const fs::path data = work_ / "data";
    const GameRun run = RunGame({(work_ / "data").string()},
                                "timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' " + script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("info: video: "), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(data / "save.dat")) << "start-up writes the new player's progress";
}

// Keys typed into the window under a virtual display: Enter presses the title menu's focused
// Play button, and R, once play has begun, restarts the try, which costs a coin and saves.
TEST_F(ScreenshotTest, TheKeyboardStartsPlayAndRestartsTheTry) {
    ASSERT_TRUE(HasVirtualDisplay()) << kNoVirtualDisplay;
    const PlayerData progress = PlayInTheWindow("key Return; sleep 4; key r; sleep 1.5");
    EXPECT_EQ(progress.coins, 2) << "a new player's 3 coins, less one for the restart";
}

// Enter on the settings menu's Close closes the menu and nothing else: the game never sees the
// key, so the try goes on, with its coin and its try number (closing the settings saves them).
TEST_F(ScreenshotTest, EnterOnTheSettingsCloseButtonRestartsNothing) {
    ASSERT_TRUE(HasVirtualDisplay()) << kNoVirtualDisplay;
    const PlayerData progress = PlayInTheWindow(
        "key Return; sleep 3; key Escape; sleep 1; key Down Down Down Down Down; sleep 0.5; "
        "key Return; sleep 1.5");
    EXPECT_EQ(progress.coins, 3) << "the Enter that closed the menu restarted the try";
    EXPECT_EQ((*progress.levelInfo)[0].tries, 1) << "the settings were not closed with Enter";
}

// A second game on a data folder another game holds: a message box says why (it waits for the
// player: still up after three seconds, gone at Enter with the pointer over it, as there is
// no window manager to give it the focus), the game exits non-zero, and the folder is as it
// was. SDL puts the box centred across and a third of the way down.
TEST_F(ScreenshotTest, ASecondGameOnTheDataFolderSaysSoInAMessageBoxAndStops) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") !=
        0) {
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    }
    const fs::path data = work_ / "data";
    fs::create_directories(data);
    const std::string saved(1900, 'x');
    std::ofstream(data / "save.dat", std::ios::binary) << saved;
    auto held = DataFolderLock::Take(data.string());  // the first game, in this process
    ASSERT_TRUE(held) << held.error();
    const std::string script =
        "sh -c '\"$0\" --data \"$1\" & game=$!; sleep 3; kill -0 $game || exit 7; "
        "xdotool mousemove 640 250 sleep 0.3 key Return; wait $game'";
    const GameRun run =
        RunGame({data.string()}, "timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' " + script);
    EXPECT_EQ(run.status, 1) << "7: no box kept the game waiting\n" << run.err;
    EXPECT_NE(run.err.find("another game is running on the data folder '" + data.string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText(data / "save.dat"), saved);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"save.dat"});
}

TEST_F(ScreenshotTest, AMissingPackagedFolderIsNamed) {
    const fs::path png = work_ / "none.png";
    const std::string missing = (work_ / "no-such-folder").string();
    const GameRun run = RunGame({"--screenshot", png.string(), "--packaged", missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the packaged folder " + missing + " is missing"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(ScreenshotTest, AMissingFontIsNamed) {
    // The levels without the fonts.
    const fs::path packaged = work_ / "packaged";
    fs::create_directories(packaged);
    for (const auto& entry : fs::directory_iterator(NESTWARD_PACKAGED_DIR)) {
        if (entry.path().extension() == ".dat") {
            fs::copy_file(entry.path(), packaged / entry.path().filename());
        }
    }
    const fs::path png = work_ / "none.png";
    const GameRun run = RunGame({"--screenshot", png.string(), "--packaged", packaged.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("DejaVuSans.ttf"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(ScreenshotTest, WithoutOpenGl33TheRunSaysSo) {
    const fs::path png = work_ / "none.png";
    const GameRun run = RunGame({"--screenshot", png.string()}, "env MESA_GL_VERSION_OVERRIDE=3.0");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("OpenGL 3.3"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(ScreenshotTest, TheWindowedGameWithoutADisplaySaysSo) {
    const GameRun run = RunGame({"--data", (work_ / "data").string()},
                                "timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

TEST_F(ScreenshotTest, ABadScriptStopsTheRunBeforeItStarts) {
    const fs::path png = work_ / "none.png";
    const GameRun run =
        RunGame({"--screenshot", png.string(), "--script", WriteScript("0 dump\n5 press JUMP\n")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(png));
}

}  // namespace
}  // namespace nw
