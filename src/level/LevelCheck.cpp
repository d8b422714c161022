/*
 * Walks one level record and gathers findings instead of stopping at the first fault. The grid is
 * checked first, because its result decides whether the egg and item checks may look up the tile
 * beneath a position. Each finding is an error that blocks play, an error against the rules only,
 * or a warning, and callers receive them in the order of the checks.
 */
#include "level/LevelCheck.h"

#include <algorithm>
#include <cstddef>

namespace nw {

namespace {

constexpr int kBoardSize = 10;
constexpr std::size_t kEggSlots = 4;
constexpr std::size_t kItemSlots = 4;

constexpr int kWater = 0;
constexpr int kStart = 1;
constexpr int kNest = 2;
constexpr int kBlock = 6;
// The three standing logs have consecutive codes, so CheckEggGround tests them as one range, 7 to
// 9.
constexpr int kLogShortest = 7;
constexpr int kLogTallest = 9;
constexpr int kBoulder = 10;

// "0-11" for 12 templates.
std::string CodeRange(int count) {
    return count > 0 ? "0-" + std::to_string(count - 1) : "any code (there are none)";
}

// Serves a single run: it keeps references to the level and the limits, which must outlive it, and
// gives its findings away at the end. CheckLevel meets both needs by using a temporary within one
// expression.
class Checker {
  public:
    Checker(const LevelData& level, const LevelLimits& limits) : level_(level), limits_(limits) {}

    std::vector<Finding> Run() {
        // Must come before the egg and item checks, since it sets playable_. Run later, it would
        // leave PlayableCode answering none and the ground warnings would be lost.
        CheckGrid();
        CheckFloor();
        CheckEggs();
        CheckItems();
        CheckStartRot();
        // A member is not moved on return by itself, so the move is spelled out to spare a copy of
        // the list.
        return std::move(findings_);
    }

  private:
    // A fault the game would crash or freeze on.
    void Error(std::string place, std::string what) {
        findings_.push_back({Severity::kError, std::move(place), std::move(what), true});
    }
    // Against the level's rules, yet the game reads past it.
    void RuleError(std::string place, std::string what) {
        findings_.push_back({Severity::kError, std::move(place), std::move(what), false});
    }
    void Warning(std::string place, std::string what) {
        // Leaves blocksPlay at its default of false, so a warning does not stop a level from
        // loading.
        findings_.push_back({Severity::kWarning, std::move(place), std::move(what)});
    }

    static std::string Tile(int x, int y) {
        return "tile (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }

    static bool OnBoard(int x, int y) {
        return x >= 0 && y >= 0 && x < kBoardSize && y < kBoardSize;
    }

    // The brush code under (x, y) when the grid is one the game can build, else none.
    std::optional<int> PlayableCode(int x, int y) const {
        // playable_ is tested first because it is true only when tileData exists and measures 10 x
        // 10. That makes the dereference and the index below valid.
        if (!playable_ || !OnBoard(x, y)) {
            return std::nullopt;
        }
        return level_.tileData->at(x, y);
    }

    void CheckGrid() {
        if (!level_.tileData) {
            Error("tileData", "the grid is missing (null)");
            return;
        }
        const TileGrid& grid = *level_.tileData;
        if (grid.width != kBoardSize || grid.height != kBoardSize) {
            Error("tileData", "the grid is " + std::to_string(grid.width) + " x " +
                                  std::to_string(grid.height) + ", not 10 x 10");
        }
        // A grid of the wrong size is still scanned, by its own width and height, so its bad codes
        // and missing tiles are reported in the same pass.
        int starts = 0;
        int nests = 0;
        bool codesValid = true;
        for (int x = 0; x < grid.width; ++x) {
            for (int y = 0; y < grid.height; ++y) {
                const int code = grid.at(x, y);
                // The upper bound is the number of templates, not a fixed code: with 12 templates,
                // 11 passes and 12 is an error.
                if (code < 0 || code >= limits_.tileTemplates) {
                    Error(Tile(x, y), "brush code " + std::to_string(code) + " is not " +
                                          CodeRange(limits_.tileTemplates));
                    codesValid = false;
                }
                starts += code == kStart ? 1 : 0;
                nests += code == kNest ? 1 : 0;
            }
        }
        // From here on a true playable_ promises that each position on the board can be indexed
        // and holds a code with a template.
        playable_ = codesValid && grid.width == kBoardSize && grid.height == kBoardSize;
        if (starts == 0) {
            Warning("tileData", "no start tile (S, code 1): the bird has nowhere to begin");
        } else if (starts > 1) {
            Warning("tileData", std::to_string(starts) + " start tiles (S, code 1); one is enough");
        }
        if (nests == 0) {
            Warning("tileData", "no nest (N, code 2): no egg can be delivered");
        }
    }

    void CheckFloor() {
        if (level_.floorMatID < 0 || level_.floorMatID >= limits_.floorMaterials) {
            Error("floorMatID", std::to_string(level_.floorMatID) + " is not " +
                                    CodeRange(limits_.floorMaterials));
        }
    }

    // The axes are tested apart, so (-1, 12) gives two findings. The read flag picks their weight
    // through Report.
    void CheckPosition(const std::string& place, int x, int y, bool read) {
        if (x < 0 || x >= kBoardSize) {
            Report(read, place, "x " + std::to_string(x) + " is not 0-9");
        }
        if (y < 0 || y >= kBoardSize) {
            Report(read, place, "y " + std::to_string(y) + " is not 0-9");
        }
    }

    // An error that blocks play when the game reads the value, else one of the rules only.
    void Report(bool read, std::string place, std::string what) {
        if (read) {
            Error(std::move(place), std::move(what));
        } else {
            RuleError(std::move(place), std::move(what));
        }
    }

    void CheckEggs() {
        if (!level_.eggData) {
            Error("eggData", "the egg list is missing (null)");
            return;
        }
        const std::vector<EggData>& eggs = *level_.eggData;
        // Only a short list is reported here; records past the fourth each get their own warning
        // in the loop.
        if (eggs.size() < kEggSlots) {
            // The egg code reads only the records there are.
            RuleError("eggData",
                      std::to_string(eggs.size()) + " entries; the game reads 4 egg slots");
        }
        int active = 0;
        for (std::size_t slot = 0; slot < eggs.size(); ++slot) {
            const std::string place = "egg " + std::to_string(slot);
            const EggData& egg = eggs[slot];
            if (slot >= kEggSlots) {
                Warning(place, "ignored by the game (only slots 0-3 hold eggs)");
                continue;
            }
            // Applies to inactive eggs too and always as a blocking error, while the ground and
            // overlap checks concern active eggs alone.
            CheckPosition(place, egg.x, egg.y, true);
            if (egg.active) {
                ++active;
                CheckEggGround(place, egg);
                CheckEggOverlap(slot);
            }
        }
        // An empty list is left out because its missing slots have already been reported above.
        if (active == 0 && !eggs.empty()) {
            Warning("eggData", "no active egg: there is nothing to deliver");
        }
    }

    void CheckEggGround(const std::string& place, const EggData& egg) {
        const auto code = PlayableCode(egg.x, egg.y);
        // No code means the egg is off the board or the grid is not playable. Either has its own
        // error by now, so nothing is added.
        if (!code) {
            return;
        }
        if (*code == kWater) {
            Warning(place, "lies on water at " + Tile(egg.x, egg.y));
        } else if (*code == kBlock || *code == kBoulder ||
                   (*code >= kLogShortest && *code <= kLogTallest)) {
            Warning(place, "lies on a tile the bird cannot step onto at " + Tile(egg.x, egg.y));
        }
    }

    void CheckEggOverlap(std::size_t slot) {
        const std::vector<EggData>& eggs = *level_.eggData;
        // Looks back at earlier slots only, so a pair is reported once, under the higher slot.
        // Three active eggs on one tile give three findings: 1 with 0, 2 with 0 and 2 with 1.
        for (std::size_t other = 0; other < slot; ++other) {
            if (eggs[other].active && eggs[other].x == eggs[slot].x &&
                eggs[other].y == eggs[slot].y) {
                Warning("egg " + std::to_string(slot), "shares " +
                                                           Tile(eggs[slot].x, eggs[slot].y) +
                                                           " with egg " + std::to_string(other));
            }
        }
    }

    void CheckItems() {
        if (!level_.itemData) {
            Error("itemData", "the item list is missing (null)");
            return;
        }
        const std::vector<ItemData>& items = *level_.itemData;
        // Three records block play, while five break the rules only.
        if (items.size() != kItemSlots) {
            // The item code makes all four slots from the first four records.
            Report(items.size() < kItemSlots, "itemData",
                   std::to_string(items.size()) + " entries; the game needs exactly 4");
        }
        for (std::size_t slot = 0; slot < items.size(); ++slot) {
            const std::string place = "item " + std::to_string(slot);
            const ItemData& item = items[slot];
            // Faults in records past the fourth are downgraded to rule errors, as the game does
            // not read those.
            const bool read = slot < kItemSlots;
            if (item.itemID < 0 || item.itemID >= limits_.itemTemplates) {
                Report(read, place,
                       "itemID " + std::to_string(item.itemID) + " is not " +
                           CodeRange(limits_.itemTemplates));
            }
            CheckPosition(place, item.x, item.y, read);
            const auto code = PlayableCode(item.x, item.y);
            // Items are warned about on water alone; the blocks, logs and boulders that matter for
            // eggs raise nothing here.
            if (item.active && code && *code == kWater) {
                Warning(place, "lies on water at " + Tile(item.x, item.y));
            }
        }
    }

    void CheckStartRot() {
        const int rot = level_.startRot;
        // Compares exact values without wrapping, so 360 and -90 are both warned about.
        if (rot != 0 && rot != 90 && rot != 180 && rot != 270) {
            Warning("startRot", std::to_string(rot) + " is not 0, 90, 180 or 270");
        }
    }

    const LevelData& level_;
    const LevelLimits& limits_;
    bool playable_ = false;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckLevel(const LevelData& level, const LevelLimits& limits) {
    return Checker(level, limits).Run();
}

bool HasErrors(const std::vector<Finding>& findings) {
    // Counts rule errors as well as blocking ones, so true does not by itself mean the game
    // refuses the level; blocksPlay tells that.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::kError; });
}

std::string FormatFinding(const Finding& finding) {
    const char* severity = finding.severity == Severity::kError ? "error" : "warning";
    return std::string(severity) + ": " + finding.place + ": " + finding.what;
}

}  // namespace nw
