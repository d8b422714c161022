#pragma once
// The real game, booted headless, for tests: the scene built, levels packaged in memory, a
// fresh data folder, frames run with actions pressed at them.
//
//   GameFixture f({LevelFromSource(R"(... board: ...)"), LevelFromSource(...)});
//   f.Boot();                      // frame 0: start-up, the title screen
//   f.StartPlay();                 // past the input hold, StartGame, until `playing`
//   f.Press(Action::Right);        // one frame with RIGHT pressed
//   f.Hop(Action::Right);          // press and run until the step has ended
//   f.Tag(3, 4), f.gm(), f.pc(), f.em(), f.um(), f.ed(), f.im(), f.bm(), f.Dump()
//
// Levels are named "01", "02", ... in the order given; their files are written with the game's
// own writer. Options: progress (a save.dat to start from), seed, android, dt.

#include <gtest/gtest.h>

#include "ScratchFolder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessGame.h"
#include "board/BoulderManager.h"
#include "board/EggManager.h"
#include "board/ItemManager.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "platform/core/Action.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/core/Settings.h"
#include "player/PlayerController.h"
#include "progress/PlayerData.h"
#include "progress/ProgressFile.h"
#include "ui/UiManager.h"

namespace nw::test {

// A level from the text format of levels/*.level; a broken source fails the test at once.
inline LevelData LevelFromSource(std::string_view source) {
    auto parsed = ParseLevelSource(source);
    if (!parsed) {
        ADD_FAILURE() << "bad level source at line " << parsed.error().line << ": "
                      << parsed.error().what;
        return LevelData();
    }
    return std::move(*parsed);
}

// Raw bytes for a packaged file: text that is no level at all, or a cut-off one.
inline std::vector<std::byte> Bytes(std::string_view text) {
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

struct GameOptions {
    std::optional<PlayerData> progress = std::nullopt;  // written to save.dat before start-up
    std::uint32_t seed = 1;
    bool android = false;
    float dt = 1.0f / 60.0f;
    // Extra packaged files by name, as raw bytes (damaged levels, odd names).
    std::vector<std::pair<std::string, std::vector<std::byte>>> extraFiles = {};
};

class GameFixture {
  public:
    explicit GameFixture(std::vector<LevelData> levels, GameOptions options = {})
        : levels_(std::move(levels)), options_(std::move(options)) {
        if (options_.progress) {
            WriteProgress(*options_.progress);
        }
        StartGame();
    }

    // The game quit and started again on the same data folder (run Boot() next).
    void Restart() {
        game_.reset();
        StartGame();
    }

    static std::string LevelName(std::size_t index) {
        std::string name = std::to_string(index + 1);
        return name.size() < 2 ? "0" + name : name;
    }

    // --- Running ---
    // Frame 0: the start-up and the title screen.
    void Boot() {
        ASSERT_EQ(game_->nextFrame(), 0);
        game_->RunFrame();
    }
    const FrameRecord& Frame(const std::vector<sim::Command>& commands = {}) {
        auto stamped = commands;
        for (auto& command : stamped) {
            command.frame = game_->nextFrame();
        }
        return game_->RunFrame(stamped);
    }
    void Frames(int count) { game_->RunFrames(count); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // One frame with these actions pressed.
    const FrameRecord& Press(std::initializer_list<Action> actions) {
        sim::Command press;
        press.kind = sim::CommandKind::Press;
        for (Action action : actions) {
            press.actions.Add(action);
        }
        return Frame({press});
    }
    const FrameRecord& Press(Action action) { return Press({action}); }
    // One frame that calls a game operation, as the sim's `call` does.
    const FrameRecord& Call(std::string operation, std::vector<std::string> args = {}) {
        sim::Command call;
        call.kind = sim::CommandKind::Call;
        call.operation = std::move(operation);
        call.args = std::move(args);
        return Frame({call});
    }
    // Presses a direction and runs frames until the step (or dash) has ended.
    void Hop(Action direction, int maxFrames = 30) {
        Press(direction);
        for (int i = 0; i < maxFrames && pc().moving; ++i) {
            Frame();
        }
    }
    // Title screen to play: waits out the input hold, starts the game, runs until the try
    // has begun (with no coins, until play waits for them).
    void StartPlay() {
        if (game_->nextFrame() == 0) {
            Boot();
        }
        Frames(31);
        gm().StartGame();
        for (int i = 0; i < 60 && !gm().playing && !gm().waitingForCoins; ++i) {
            Frame();
        }
        ASSERT_TRUE(gm().playing || gm().waitingForCoins);
        Frames(61);  // past the reset's one-second cool-down
    }

    // --- The game ---
    GameManager& gm() { return game_->game().gm(); }
    UiManager& um() { return game_->game().um(); }
    EditorManager& ed() { return game_->game().ed(); }
    PlayerController& pc() { return game_->game().pc(); }
    EggManager& em() { return game_->game().em(); }
    ItemManager& im() { return game_->game().im(); }
    BoulderManager& bm() { return game_->game().bm(); }
    sim::HeadlessGame& game() { return *game_; }
    NestwardScene& scene() { return game_->game(); }
    HeadlessPlatform& platform() { return game_->platform(); }

    std::string Tag(int x, int y) {
        const auto& tile =
            gm().tiles.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
        return tile ? tile->tag() : std::string("<none>");
    }
    std::string Dump() { return game_->Dump(); }

    // --- Files ---
    const ScratchFolder& data() const { return data_; }
    std::filesystem::path SavePath() const { return data_ / "save.dat"; }
    std::optional<PlayerData> ReadProgress() const {
        auto bytes = ReadAll(SavePath());
        if (!bytes) {
            return std::nullopt;
        }
        auto record = ReadPlayerData(*bytes);
        if (!record) {
            return std::nullopt;
        }
        return std::move(*record);
    }
    void WriteProgress(const PlayerData& record) {
        const auto bytes = WritePlayerData(record, settings::kNrbfLibraryName);
        WriteAll(SavePath(), bytes);
    }
    static std::optional<std::vector<std::byte>> ReadAll(const std::filesystem::path& path);
    static void WriteAll(const std::filesystem::path& path, const std::vector<std::byte>& bytes);

  private:
    void StartGame() {
        auto packaged = std::make_unique<MemoryPackagedFiles>();
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            packaged->Add(LevelName(i) + ".dat",
                          WriteLevel(levels_[i], settings::kNrbfLibraryName));
        }
        for (const auto& [name, bytes] : options_.extraFiles) {
            packaged->Add(name, bytes);
        }
        sim::HeadlessGameOptions gameOptions;
        gameOptions.packaged = std::move(packaged);
        gameOptions.dataPath = data_.path().string();
        gameOptions.seed = options_.seed;
        gameOptions.android = options_.android;
        gameOptions.dt = options_.dt;
        game_ = std::make_unique<sim::HeadlessGame>(std::move(gameOptions));
    }

    std::vector<LevelData> levels_;
    GameOptions options_;
    ScratchFolder data_;
    std::unique_ptr<sim::HeadlessGame> game_;
};

inline std::optional<std::vector<std::byte>> GameFixture::ReadAll(
    const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::byte> bytes;
    std::byte buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return bytes;
}

inline void GameFixture::WriteAll(const std::filesystem::path& path,
                                  const std::vector<std::byte>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A small level for tests that need a board but no particular one: start, a grass path,
// the nest and one egg.
inline constexpr std::string_view kSmallLevel = R"(
levelName: "Test Path"
startRot: 90
board:
  9 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  8 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  7 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  6 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  5 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  4 | ~ ~ S " " = N ~ ~ ~ |
  3 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  2 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  1 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
  0 | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ |
egg x=5 y=4
)";

}  // namespace nw::test
