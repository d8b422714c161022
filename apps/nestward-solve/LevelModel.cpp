#include "LevelModel.h"

#include <algorithm>

#include "level/LevelValidation.h"

namespace nw::solve {

namespace {
// Mirror mode starts the camera at its fourth position: UP then moves the bird to x + 1.
constexpr int kMirrorInputRotation = 3;

// Where an egg must lie for the bird to take it: ground it can stand on, a pad included (its
// dip starts only with the landing that takes the egg).
bool BirdCanStand(Ground ground) {
    return ground != Ground::Water && ground != Ground::Block && ground != Ground::Log &&
           ground != Ground::Boulder;
}

std::string CellName(int cell) {
    return "(" + std::to_string(XOf(cell)) + ", " + std::to_string(YOf(cell)) + ")";
}
}  // namespace

Result<LevelModel, std::string> LevelModel::Build(const LevelData& level, bool mirror) {
    if (auto fault = FindUnplayableFault(level, LevelLimits{})) {
        return Fail("the game cannot play this level: " + *fault);
    }
    LevelModel model;
    model.mirror_ = mirror;
    model.inputRotation_ = mirror ? kMirrorInputRotation : 0;
    model.hasSeeds_ = level.hasSeeds;
    model.grassIndex_.fill(-1);
    model.padIndex_.fill(-1);
    model.logIndex_.fill(-1);
    const auto flip = [mirror](int x) { return mirror ? kSide - 1 - x : x; };
    // The game's own order of placement: the last start tile placed is where the bird starts.
    bool startFound = false;
    const TileGrid& grid = *level.tileData;
    for (int i = 0; i < grid.width; ++i) {
        for (int j = 0; j < grid.height; ++j) {
            const int cell = CellOf(flip(i), j);
            model.Place(cell, grid.at(i, j));
            if (model.ground(cell) == Ground::Start) {
                model.startCell_ = cell;
                startFound = true;
            }
        }
    }
    if (!startFound) {
        model.startCell_ = CellOf(4, 4);  // the game's own fallback, not mirrored
    }
    model.eggCells_.fill(-1);
    const std::vector<EggData>& eggs = *level.eggData;
    const int slots = std::min<int>(kEggSlots, static_cast<int>(eggs.size()));
    for (int slot = 0; slot < slots; ++slot) {
        const EggData& egg = eggs[static_cast<std::size_t>(slot)];
        if (!egg.active) {
            continue;
        }
        const int cell = CellOf(flip(egg.x), egg.y);
        if (!BirdCanStand(model.ground(cell))) {
            return Fail("egg slot " + std::to_string(slot) + " lies at " + CellName(cell) +
                        ", where the bird cannot stand; the solver does not model such an egg");
        }
        model.eggCells_[static_cast<std::size_t>(slot)] = cell;
        ++model.eggCount_;
    }
    const std::vector<ItemData>& items = *level.itemData;
    for (int slot = 0; slot < std::min<int>(kItemSlots, static_cast<int>(items.size())); ++slot) {
        const ItemData& item = items[static_cast<std::size_t>(slot)];
        // An id of no kind makes no item in the game either.
        if (const auto kind = rules::ItemKindOf(item.itemID); item.active && kind) {
            model.items_.push_back(ItemPlace{CellOf(flip(item.x), item.y), *kind});
        }
    }
    model.CountPercent();
    return model;
}

void LevelModel::Place(int cell, int brush) {
    const auto c = static_cast<std::size_t>(cell);
    const Ground ground = rules::CellKindOfBrush(brush);
    ground_[c] = ground;
    switch (ground) {
        case Ground::Grass:
            grassIndex_[c] = static_cast<int>(grassCells_.size());
            grassCells_.push_back(cell);
            break;
        case Ground::Pad:
            padIndex_[c] = static_cast<int>(padCells_.size());
            padCells_.push_back(cell);
            break;
        case Ground::Log:
            logIndex_[c] = static_cast<int>(logCells_.size());
            logHeight_[c] = rules::LogHeightOfBrush(brush);
            logCells_.push_back(cell);
            break;
        case Ground::Boulder:
            boulderCells_.push_back(cell);
            break;
        default:
            break;
    }
}

void LevelModel::CountPercent() {
    const int grass = static_cast<int>(grassCells_.size());
    percentAfter_.resize(static_cast<std::size_t>(grass) + 1);
    for (int visited = 0; visited <= grass; ++visited) {
        percentAfter_[static_cast<std::size_t>(visited)] = rules::PercentAfter(visited, grass);
    }
}

}  // namespace nw::solve
