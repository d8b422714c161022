#pragma once
// Helpers for the board tests: levels drawn row by row, the sounds played since a mark, and
// the objects of the board by cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoulderBehaviour.h"
#include "board/EggBehaviour.h"
#include "board/LogBehaviour.h"
#include "board/TileBehaviour.h"
#include "game/GameFixture.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Image.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/TextLabel.h"

namespace nw::test {

// A level whose board is open water but for the rows given (row number -> ten symbols), with
// extra lines (eggs, items, fields) after the board.
inline LevelData BoardLevel(const std::map<int, std::string>& rows, std::string_view extra = {}) {
    std::string source = "levelName: \"Board Test\"\nstartRot: 90\nboard:\n";
    for (int y = 9; y >= 0; --y) {
        const auto row = rows.find(y);
        source += "  " + std::to_string(y) + " | ";
        source += row != rows.end() ? row->second : std::string("~ ~ ~ ~ ~ ~ ~ ~ ~ ~");
        source += " |\n";
    }
    source += extra;
    source += "\n";
    return LevelFromSource(source);
}

// Runs the game as the fixture does, frame by frame, and keeps the sounds of every frame it
// ran (the backend hands them over one frame at a time), by clip name, in order.
class Recorded {
  public:
    explicit Recorded(GameFixture& f) : f_(f) {}

    void Frame() { Keep(f_.Frame()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Press(Action action) { Keep(f_.Press(action)); }
    // Presses a direction and runs frames until the step (or dash) has ended.
    void Hop(Action direction, int maxFrames = 30) {
        Press(direction);
        for (int i = 0; i < maxFrames && f_.pc().moving; ++i) {
            Frame();
        }
    }
    void Walk(const std::vector<Action>& steps) {
        for (Action step : steps) {
            Hop(step);
        }
    }

    const std::vector<std::string>& All() const { return sounds_; }
    // Only the clips among `kinds`, in order.
    std::vector<std::string> Among(const std::vector<std::string>& kinds) const {
        std::vector<std::string> names;
        for (const std::string& name : sounds_) {
            if (std::find(kinds.begin(), kinds.end(), name) != kinds.end()) {
                names.push_back(name);
            }
        }
        return names;
    }
    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), clip));
    }

  private:
    void Keep(const FrameRecord& record) {
        sounds_.insert(sounds_.end(), record.sounds.begin(), record.sounds.end());
    }

    GameFixture& f_;
    std::vector<std::string> sounds_;
};

// The names of the octave's notes, then the plain pick-up sound: what the egg order plays.
inline std::vector<std::string> OrderSounds(GameFixture& f) {
    std::vector<std::string> kinds;
    for (const AudioClip& note : f.em().eggOctave) {
        kinds.push_back(note.name());
    }
    kinds.push_back(f.gm().pickup.name());
    return kinds;
}

inline std::string Note(GameFixture& f, int n) {
    return f.em().eggOctave.at(static_cast<std::size_t>(n)).name();
}

inline EggBehaviour& Egg(GameFixture& f, int slot) {
    return *f.em().eggBe.at(static_cast<std::size_t>(slot));
}

inline GameObject& EggObject(GameFixture& f, int slot) {
    return *f.em().eggs.at(static_cast<std::size_t>(slot));
}

inline Image& EggIcon(GameFixture& f, int slot) {
    return *f.em().uiEggs.at(static_cast<std::size_t>(slot));
}

inline GameObject& TileObject(GameFixture& f, int x, int y) {
    return *f.gm().tiles.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
}

inline TileBehaviour& Grass(GameFixture& f, int x, int y) {
    TileBehaviour* grass =
        f.gm().tileBe.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y)).get();
    EXPECT_NE(grass, nullptr) << "no grass at (" << x << ", " << y << ")";
    return *grass;
}

inline BoulderBehaviour& Boulder(GameFixture& f, int number) {
    return *f.bm().boulderBeList.at(static_cast<std::size_t>(number));
}

inline LogBehaviour& LogComponent(GameFixture& f, int number) {
    return *f.gm().logBe.at(static_cast<std::size_t>(number));
}

// The local position a board object has on cell (x, y).
inline glm::vec3 CellPosition(int x, int y) {
    return glm::vec3(static_cast<float>(x * 16), 0.0f, static_cast<float>(y * 16));
}

// Lets the start-of-try egg flash finish, so its notes do not mix with those of play.
inline void WaitOutEggFlash(GameFixture& f) {
    f.Seconds(1.5f);
}

// A reset as a death or a restart asks for it, once the try's first second is over.
inline void ResetTry(GameFixture& f) {
    ASSERT_FALSE(f.gm().postResetDelay) << "the reset would be refused";
    f.gm().ResetLevel();
}

}  // namespace nw::test
