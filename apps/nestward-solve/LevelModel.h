#pragma once
// The fixed part of a level as the solver sees it: the board as the game builds it (mirrored
// in mirror mode), where the bird starts, the eggs, the items, and how a press maps to a step.
// Cells are numbered x * 10 + y, as the game's board arrays are indexed [x][y].

#include <array>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/core/Result.h"
#include "rules/BoardStep.h"
#include "rules/CellKind.h"
#include "rules/Items.h"
#include "rules/Score.h"

namespace nw::solve {

inline constexpr int kSide = rules::kBoardSide;
inline constexpr int kCells = kSide * kSide;
inline constexpr int kEggSlots = 4;
inline constexpr int kItemSlots = 4;

// What a brush code builds, before anything happens on the board.
using Ground = rules::CellKind;

using rules::ItemKind;

struct ItemPlace {
    int cell = 0;
    ItemKind kind = ItemKind::SeedBag;
};

using rules::BoardStep;
using rules::OnBoard;
using rules::StepOf;

inline int CellOf(int x, int y) {
    return x * kSide + y;
}
inline int XOf(int cell) {
    return cell / kSide;
}
inline int YOf(int cell) {
    return cell % kSide;
}

class LevelModel {
  public:
    // The level as the game plays it; an error names what the game could not play.
    static Result<LevelModel, std::string> Build(const LevelData& level, bool mirror);

    Ground ground(int cell) const { return ground_[static_cast<std::size_t>(cell)]; }
    int logHeight(int cell) const { return logHeight_[static_cast<std::size_t>(cell)]; }
    // Index of the cell among the grass, pad, log or boulder cells, or -1.
    int grassIndex(int cell) const { return grassIndex_[static_cast<std::size_t>(cell)]; }
    int padIndex(int cell) const { return padIndex_[static_cast<std::size_t>(cell)]; }
    int logIndex(int cell) const { return logIndex_[static_cast<std::size_t>(cell)]; }

    const std::vector<int>& grassCells() const { return grassCells_; }
    const std::vector<int>& padCells() const { return padCells_; }
    const std::vector<int>& logCells() const { return logCells_; }
    const std::vector<int>& boulderCells() const { return boulderCells_; }
    // Egg slot -> starting cell, -1 for a slot without an egg in play.
    const std::array<int, kEggSlots>& eggCells() const { return eggCells_; }
    int eggCount() const { return eggCount_; }
    const std::vector<ItemPlace>& items() const { return items_; }

    int startCell() const { return startCell_; }
    bool hasSeeds() const { return hasSeeds_; }
    bool mirror() const { return mirror_; }

    // The board step a press of input direction `press` (0 UP, 1 LEFT, 2 DOWN, 3 RIGHT) makes
    // from the starting camera, and back.
    int StepForPress(int press) const { return (press + inputRotation_) % 4; }
    int PressForStep(int step) const { return (step - inputRotation_ + 4) % 4; }

    // The game's coverage after `visited` grass tiles (rules::PercentAfter), kept ready.
    float PercentAfter(int visited) const {
        return percentAfter_[static_cast<std::size_t>(visited)];
    }

  private:
    LevelModel() = default;
    void Place(int cell, int brush);
    void CountPercent();

    std::array<Ground, kCells> ground_{};
    std::array<int, kCells> logHeight_{};
    std::array<int, kCells> grassIndex_{};
    std::array<int, kCells> padIndex_{};
    std::array<int, kCells> logIndex_{};
    std::vector<int> grassCells_;
    std::vector<int> padCells_;
    std::vector<int> logCells_;
    std::vector<int> boulderCells_;
    std::array<int, kEggSlots> eggCells_{};
    int eggCount_ = 0;
    std::vector<ItemPlace> items_;
    std::vector<float> percentAfter_;
    int startCell_ = CellOf(4, 4);
    bool hasSeeds_ = false;
    bool mirror_ = false;
    int inputRotation_ = 0;
};

}  // namespace nw::solve
