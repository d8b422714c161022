// The real nestward binary in its screenshot mode: pictures of the title screen and of play
// checked for what a player would see (the board where the camera puts it, the HUD), and the
// runs that must fail with a message naming what is missing.

#include <stb_image.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cmath>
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
#include "platform/core/Image.h"
#include "platform/core/Settings.h"
#include "platform/core/TextLabel.h"
#include "platform/core/UiLayout.h"
#include "platform/sdl/SceneRenderer.h"
#include "player/PlayerController.h"
#include "progress/PlayerData.h"
#include "progress/ProgressFile.h"
#include "ui/HudTips.h"
#include "ui/LevelCard.h"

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

// Sand, and the rings on a log's top: warm and light, with far less blue than red (the cream
// of the HUD's words has more).
bool LooksLikeSand(glm::vec3 c) {
    return c.r > 150.0f && c.g > 120.0f && c.b > 80.0f && c.b < 185.0f && c.r - c.b > 50.0f &&
           c.g - c.b > 30.0f && c.r - c.g < 45.0f;
}

struct Box {
    glm::ivec2 min{1 << 20};
    glm::ivec2 max{-1};
    bool empty() const { return max.x < min.x; }
    bool Overlaps(glm::vec2 low, glm::vec2 high) const {
        return low.x < max.x && min.x < high.x && low.y < max.y && min.y < high.y;
    }
};

// The window pixels a laid-out UI object covers.
Box BoxOf(const UiPlacement& placed) {
    Box box;
    for (const glm::vec2 corner : placed.Corners()) {
        box.min = glm::min(box.min, glm::ivec2(corner));
        box.max = glm::max(box.max, glm::ivec2(corner));
    }
    return box;
}

// The box around every sand pixel of the picture.
Box SandBox(const Picture& picture) {
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (LooksLikeSand(picture.at(x, y))) {
                box.min = glm::min(box.min, glm::ivec2(x, y));
                box.max = glm::max(box.max, glm::ivec2(x, y));
            }
        }
    }
    return box;
}

// CIE L* of an sRGB colour (0-255 channels): how light it looks, 0 black to 100 white.
glm::vec3 Linear(glm::vec3 c) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const float v = c[i] / 255.0f;
        out[i] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    }
    return out;
}
float Lightness(glm::vec3 c) {
    const float y = glm::dot(Linear(c), glm::vec3(0.2126f, 0.7152f, 0.0722f));
    return y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
}
// The colour as a red-green (deuteranope) colour-blind eye sees it, in linear light.
glm::vec3 AsDeuteranope(glm::vec3 c) {
    const glm::vec3 l = Linear(c);
    const float redGreen = 0.29275f * l.r + 0.70725f * l.g;
    return {redGreen, redGreen, -0.02234f * l.r + 0.02234f * l.g + l.b};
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

    // The same game headless, the script run for that many frames in a window of that size.
    std::unique_ptr<sim::HeadlessGame> PlayHeadless(const std::string& script, int frames,
                                                    int width, int height,
                                                    const fs::path& packaged) {
        const fs::path data = work_ / ("headless-data-" + std::to_string(++headlessRuns_));
        fs::create_directories(data);
        sim::HeadlessGameOptions options;
        options.packaged = std::make_unique<FolderPackagedFiles>(packaged);
        options.dataPath = data.string();
        options.width = width;
        options.height = height;
        auto game = std::make_unique<sim::HeadlessGame>(std::move(options));
        auto commands = sim::ParseScript(script);
        EXPECT_TRUE(commands) << script;
        std::ostringstream dumps;
        if (commands) {
            sim::ScriptRunner(*commands).Run(*game, frames, dumps);
        }
        return game;
    }

    // Where the start tile's centre and the centre of a water cell beside it land in a picture
    // of that size, after the same script has run headless.
    struct Spots {
        glm::ivec2 start;
        glm::ivec2 water;
    };
    Spots ProjectStartTile(const std::string& script, int frames) {
        const auto played = PlayHeadless(script, frames, kWidth, kHeight, NESTWARD_PACKAGED_DIR);
        sim::HeadlessGame& game = *played;
        const Camera* camera = Camera::Main(game.scene());
        EXPECT_NE(camera, nullptr);
        const glm::mat4 viewProjection = SceneRenderer::ViewProjection(
            *camera, static_cast<float>(kWidth) / static_cast<float>(kHeight));
        const auto toPixel = [&](const GameObject& tile) {
            // A tile's origin is its corner; its middle is half a cell in along both axes.
            const float half = static_cast<float>(game.game().gm().spacing) / 2.0f;
            const glm::vec4 clip =
                viewProjection * glm::vec4(tile.worldPosition() + glm::vec3(half, 0, half), 1.0f);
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
            if (entry.path().extension() != ".dat" && entry.path().extension() != ".hint") {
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
    int headlessRuns_ = 0;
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
        const Picture still = Shoot(before, script, 150, "1280x720", packaged);
        for (const Arrow& arrow : arrows) {
            const std::string name = before + "-" + arrow.name;
            const Picture hopped =
                Shoot(name, script + "150 press " + arrow.name + "\n", 175, "1280x720", packaged);
            const auto from = BirdAmongChanges(still, hopped);
            const auto to = BirdAmongChanges(hopped, still);
            ASSERT_TRUE(from && to) << name << ": the bird is not seen to move";
            const glm::vec2 motion = *to - *from;
            EXPECT_GT(glm::dot(motion, arrow.side), 8.0f)
                << name << ": the bird moved by " << motion.x << "," << motion.y << " px";
        }
    }
}

// A first-time tip lies over the board for a few seconds, as the level's card does.
bool IsTip(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent()) {
        top = top->parent();
    }
    return top->name() == "Tips";
}

// A board of sand edge to edge, with a tall log in its far corner, framed at every window
// shape: in the picture, the box around the sand lies inside the window and clear of every
// HUD picture and text shown then (laid out by the same game headless), touch controls too.
TEST_F(ScreenshotTest, TheWholeBoardFitsTheWindowClearOfTheHudAtAnySize) {
    const std::string row = "| . . . . . . . . . . |\n";
    std::string board = "levelName: \"Sand\"\nboard:\n| . . . . . . . . . 3 |\n";
    for (int y = 8; y >= 0; --y) {
        board += y == 4 ? "| . . . . S . . . . . |\n" : row;
    }
    const fs::path packaged = PackagedWith({board});
    struct Case {
        int width;
        int height;
        int turns;
        bool hop;  // the first hop fades the level's card, which may lie over the board till then
    };
    const Case cases[] = {{1280, 720, 0, true}, {640, 360, 0, true}, {1920, 1080, 0, true},
                          {720, 1280, 0, true}, {390, 844, 0, true}, {390, 844, 1, true},
                          {800, 1000, 2, true}, {333, 777, 3, true}};
    for (const Case& c : cases) {
        std::string script = "40 call StartGame\n";
        for (int t = 0; t < c.turns; ++t) {
            script += std::to_string(100 + 10 * t) + " press RB\n";
        }
        if (c.hop) {
            script += "130 press UP\n";
        }
        const int frames = 220;
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string name =
            size + "-turns" + std::to_string(c.turns) + (c.hop ? "-hopped" : "-card");
        const Picture picture = Shoot(name, script, frames, size, packaged);
        ASSERT_EQ(picture.width, c.width);
        const Box sand = SandBox(picture);
        ASSERT_FALSE(sand.empty()) << name;
        EXPECT_GT(sand.min.x, 0) << name << ": the board runs off the left edge";
        EXPECT_GT(sand.min.y, 0) << name << ": off the top";
        EXPECT_LT(sand.max.x, c.width - 1) << name << ": off the right edge";
        EXPECT_LT(sand.max.y, c.height - 1) << name << ": off the bottom";
        // Framed, not shrunk to a speck: the board spans most of the window one way.
        EXPECT_GT(std::max(float(sand.max.x - sand.min.x) / c.width,
                           float(sand.max.y - sand.min.y) / c.height),
                  0.42f)
            << name;

        const auto game = PlayHeadless(script, frames, c.width, c.height, packaged);
        UiLayout layout;
        layout.Build(game->scene(), c.width, c.height);
        int checked = 0;
        for (const UiPlacement& placed : layout.placements()) {
            const auto* image = placed.object->GetComponent<Image>();
            const auto* label = placed.object->GetComponent<TextLabel>();
            const bool drawn = (image && image->enabled()) ||
                               (label && label->enabled() && !label->text().empty());
            if (!drawn || IsTip(*placed.object)) {
                continue;
            }
            const Box drawnAt = BoxOf(placed);
            ++checked;
            EXPECT_FALSE(sand.Overlaps(drawnAt.min, drawnAt.max))
                << name << ": " << placed.object->name() << " at " << drawnAt.min.x << ","
                << drawnAt.min.y << " to " << drawnAt.max.x << "," << drawnAt.max.y
                << " covers the board, " << sand.min.x << "," << sand.min.y << " to " << sand.max.x
                << "," << sand.max.y;
        }
        EXPECT_GT(checked, 10) << name << ": the HUD is not laid out";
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

// Every packaged hint belongs to a packaged level and is one short line.
TEST(LevelHints, EachHintIsOneShortLineBesideItsLevel) {
    int hints = 0;
    for (const auto& entry : fs::directory_iterator(NESTWARD_PACKAGED_DIR)) {
        if (entry.path().extension() != ".hint") {
            continue;
        }
        ++hints;
        const std::string name = entry.path().filename().string();
        fs::path level = entry.path();
        EXPECT_TRUE(fs::exists(level.replace_extension(".dat"))) << name << " has no level";
        const std::string text = ReadText(entry.path());
        const std::size_t end = text.find('\n');
        const std::string line = text.substr(0, end);
        EXPECT_TRUE(end == std::string::npos || end + 1 == text.size()) << name << ": one line";
        EXPECT_FALSE(line.empty()) << name;
        EXPECT_LE(line.size(), 70u) << name << ": " << line;
    }
    EXPECT_GT(hints, 0) << "no hints were packaged";
}

// Level 1 starts with its card, name and hint, along the bottom; the bird can hop at once,
// and the card has faded away a second after the hop.
TEST_F(ScreenshotTest, ALevelStartsWithItsNameAndHintWhichFadeOnceTheBirdMoves) {
    const std::string start = "40 call StartGame\n";
    const std::string hop = start + "100 press RIGHT\n";
    const fs::path packaged = NESTWARD_PACKAGED_DIR;
    const Picture before = Shoot("card", start, 100, "1280x720", packaged);
    const Picture after = Shoot("faded", hop, 170, "1280x720", packaged);

    const auto play = [&](const std::string& script, int frames) {
        return PlayHeadless(script, frames, 1280, 720, packaged);
    };
    const auto shown = play(start, 100);
    const GameObject& card = shown->game().levelCard();
    ASSERT_TRUE(card.activeInHierarchy()) << "no card at the level's start";
    const std::string hint = ReadText(fs::path(NESTWARD_SOURCE_DIR) / "levels" / "01.hint");
    EXPECT_EQ(card.child(1).GetComponent<TextLabel>()->text(), "Level 1: First Hops");
    EXPECT_EQ(card.child(2).GetComponent<TextLabel>()->text() + "\n", hint);
    UiLayout layout;
    layout.Build(shown->scene(), 1280, 720);
    const UiPlacement* panel = layout.Find(card.child(0));
    ASSERT_NE(panel, nullptr);
    const Box drawnAt = BoxOf(*panel);
    const auto words = [&](const Picture& picture) {
        return picture.WhitePixels(drawnAt.min.x, drawnAt.min.y, drawnAt.max.x, drawnAt.max.y);
    };
    EXPECT_GT(words(before), 1500)
        << "the card's words at " << drawnAt.min.x << "," << drawnAt.min.y;
    EXPECT_LT(words(after), 50) << "the card is still up after the hop";
    // The card held nothing up: the first press hopped.
    const auto hopped = play(hop, 170);
    const PlayerController& pc = hopped->game().pc();
    EXPECT_EQ(pc.x, pc.startX + 1);
    EXPECT_FALSE(hopped->game().levelCard().activeInHierarchy());
}

// The first try's tip: once the level's card has gone, a note under the timer says what the
// timer and its needle mean, in words that can be read.
TEST_F(ScreenshotTest, TheFirstTryShowsTheTimersTipOnceTheCardHasGone) {
    const std::string script = "40 call StartGame\n100 press RIGHT\n";
    const fs::path packaged = NESTWARD_PACKAGED_DIR;
    const Picture picture = Shoot("tip", script, 170, "1280x720", packaged);
    const auto game = PlayHeadless(script, 170, 1280, 720, packaged);
    ASSERT_EQ(game->game().tips().Showing(), "timer");
    const GameObject& note = *game->game().tips().shows[0];
    UiLayout layout;
    layout.Build(game->scene(), 1280, 720);
    const UiPlacement* text = layout.Find(note.child(1));
    ASSERT_NE(text, nullptr);
    const Box drawnAt = BoxOf(*text);
    EXPECT_GT(picture.WhitePixels(drawnAt.min.x, drawnAt.min.y, drawnAt.max.x, drawnAt.max.y), 800)
        << "the tip's words at " << drawnAt.min.x << "," << drawnAt.min.y;
    EXPECT_FALSE(game->game().levelCard().activeInHierarchy());
}

// Four eggs on grass. In the picture the HUD's four egg icons differ in lightness by a clear
// step, as a greyscale print or a red-green colour-blind eye still tells them apart; every egg
// on the board carries its number on a badge; on a phone the icons and badges stay readable.
TEST_F(ScreenshotTest, TheFourEggsReadApartByNumberAndLightness) {
    const fs::path packaged =
        PackagedWith({"levelName: \"Four\"\nboard:\n"
                      "  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
                      "  8 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
                      "  7 | ~ ~ \" \" \" \" \" \" ~ ~ |\n"
                      "  6 | ~ ~ \" ~ ~ ~ ~ \" ~ ~ |\n"
                      "  5 | ~ ~ \" ~ N ~ ~ \" ~ ~ |\n"
                      "  4 | ~ ~ \" ~ \" ~ ~ \" ~ ~ |\n"
                      "  3 | ~ ~ \" \" \" \" \" \" ~ ~ |\n"
                      "  2 | ~ ~ S ~ ~ ~ ~ ~ ~ ~ |\n"
                      "  1 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
                      "  0 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |\n"
                      "egg x=2 y=7\negg x=7 y=7\negg x=7 y=3\negg x=4 y=3\n"});
    // One hop onto the grass, so the level's card has faded by the picture.
    const std::string script = "40 call StartGame\n100 press UP\n";
    const auto play = [&](int width, int height) {
        return PlayHeadless(script, 160, width, height, packaged);
    };
    const Picture picture = Shoot("four", script, 160, "1280x720", packaged);
    const auto game = play(1280, 720);
    UiLayout layout;
    layout.Build(game->scene(), 1280, 720);
    std::vector<glm::vec3> icons;
    for (int slot = 0; slot < 4; ++slot) {
        const GameObject* icon = game->scene().FindObject("EggIcon" + std::to_string(slot));
        ASSERT_NE(icon, nullptr);
        const UiPlacement* placed = layout.Find(*icon);
        ASSERT_NE(placed, nullptr) << "egg icon " << slot << " is not shown";
        const Box box = BoxOf(*placed);
        // The shell either side of the number.
        const int middle = (box.min.y + box.max.y) / 2;
        const int side = (box.max.x - box.min.x) * 3 / 10;
        const glm::ivec2 left((box.min.x + box.max.x) / 2 - side, middle);
        const glm::ivec2 right((box.min.x + box.max.x) / 2 + side, middle);
        icons.push_back((picture.Patch(left, 1) + picture.Patch(right, 1)) * 0.5f);
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_GT(std::abs(Lightness(icons[a]) - Lightness(icons[b])), 12.0f)
                << "eggs " << a + 1 << " and " << b + 1 << " look alike in greyscale";
            EXPECT_GT(glm::length(AsDeuteranope(icons[a]) - AsDeuteranope(icons[b])), 0.08f)
                << "eggs " << a + 1 << " and " << b + 1 << " look alike to red-green blindness";
        }
    }
    // Each egg on the board wears a badge with its number: light figures on a dark disc.
    int badges = 0;
    std::set<std::string> numbers;
    for (const UiPlacement& placed : layout.placements()) {
        if (placed.object->name().rfind("EggBadge", 0) != 0) {
            continue;
        }
        ++badges;
        numbers.insert(placed.object->child(0).GetComponent<TextLabel>()->text());
        const Box box = BoxOf(placed);
        EXPECT_GT(picture.WhitePixels(box.min.x, box.min.y, box.max.x, box.max.y), 15)
            << "no number on the badge at " << box.min.x << "," << box.min.y;
        EXPECT_LT(Lightness(picture.Patch({box.min.x + 4, (box.min.y + box.max.y) / 2}, 1)), 30.0f)
            << "the badge's disc is not dark";
    }
    EXPECT_EQ(badges, 4);
    EXPECT_EQ(numbers, (std::set<std::string>{"1", "2", "3", "4"}));

    // On a phone the icons keep three quarters of their size at 1280x720 (the canvas alone
    // would leave them under a third), and badges stay readable.
    const auto iconHeight = [&](sim::HeadlessGame& shown, const UiLayout& laid) {
        const UiPlacement* icon = laid.Find(*shown.scene().FindObject("EggIcon0"));
        EXPECT_NE(icon, nullptr);
        return icon ? BoxOf(*icon).max.y - BoxOf(*icon).min.y : 0;
    };
    const auto phone = play(390, 844);
    UiLayout small;
    small.Build(phone->scene(), 390, 844);
    EXPECT_GE(iconHeight(*phone, small), iconHeight(*game, layout) * 3 / 4);
    int phoneBadges = 0;
    for (const UiPlacement& placed : small.placements()) {
        if (placed.object->name().rfind("EggBadge", 0) == 0) {
            ++phoneBadges;
            EXPECT_GE(BoxOf(placed).max.y - BoxOf(placed).min.y, 22);
        }
    }
    EXPECT_EQ(phoneBadges, 4);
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
    ASSERT_TRUE(HasVirtualDisplay()) << kNoVirtualDisplay;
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
