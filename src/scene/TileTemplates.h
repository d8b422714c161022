#pragma once
// The tile templates, one per brush code, and the boulder that stands on a boulder cell. Each
// tile's template tag decides what the tile does in play; its models stand in the cell's
// square, from the cell's corner (the tile's origin) to 15 units in on both axes.

#include <memory>
#include <vector>

#include "platform/core/Template.h"

namespace nw {

class AnimationLibrary;
class MaterialPalette;
class NodeMaker;

class TileTemplates {
  public:
    // Brush codes, the index into EditorManager::tileTemplateArray.
    enum Code : int {
        kWater = 0,
        kStart = 1,
        kTarget = 2,
        kGrass = 3,
        kRock = 4,
        kPad = 5,
        kBlock = 6,
        kLogHeight1 = 7,
        kLogHeight2 = 8,
        kLogHeight3 = 9,
        kBoulderCell = 10,
        kSand = 11,
        kCodeCount = 12,
    };

    TileTemplates(const MaterialPalette& palette, const AnimationLibrary& animations);

    const Template& tile(int code) const { return *tiles_.at(static_cast<std::size_t>(code)); }
    // In brush-code order, as the editor manager takes them.
    std::vector<const Template*> all() const;
    const Template& boulder() const { return *boulder_; }

  private:
    using Made = std::unique_ptr<Template>;

    static Made Water(const MaterialPalette& palette);
    static Made Start(const MaterialPalette& palette);
    static Made Target(const MaterialPalette& palette, const AnimationLibrary& animations);
    static Made Grass(const MaterialPalette& palette, const AnimationLibrary& animations);
    static Made Rock(const MaterialPalette& palette);
    static Made Pad(const MaterialPalette& palette, const AnimationLibrary& animations);
    static Made Block(const MaterialPalette& palette);
    static Made Log(const MaterialPalette& palette, const AnimationLibrary& animations, int height);
    static Made BoulderCell(const MaterialPalette& palette);
    static Made Sand(const MaterialPalette& palette);
    static Made Boulder(const MaterialPalette& palette, const AnimationLibrary& animations);

    // A tile's slab of ground, the same on every walkable tile.
    static GameObject& Ground(NodeMaker& make, GameObject& root, const char* material);
    static void WaterSurface(NodeMaker& make, GameObject& root);
    static void BoulderShape(NodeMaker& make, GameObject& holder);

    std::vector<Made> tiles_;
    Made boulder_;
};

}  // namespace nw
