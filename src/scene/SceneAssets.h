#pragma once
// Everything the scene's objects point at without owning it: templates, materials, sprites,
// animation controllers and sounds. The game's components keep plain pointers to the
// templates, so these assets must outlive the scene that uses them.

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Material.h"
#include "platform/core/Sprite.h"
#include "platform/core/Template.h"
#include "scene/AnimationLibrary.h"
#include "scene/MaterialPalette.h"
#include "scene/PieceTemplates.h"
#include "scene/SoundLibrary.h"
#include "scene/SpriteSheet.h"
#include "scene/TileTemplates.h"

namespace nw {

class SceneAssets {
  public:
    // Floor materials by floorMatID: clear, deep, dusk and moss pond.
    static constexpr int kFloorMaterialCount = 4;
    static constexpr int kEggSlots = 4;

    SceneAssets();
    SceneAssets(const SceneAssets&) = delete;
    SceneAssets& operator=(const SceneAssets&) = delete;

    const MaterialPalette& palette() const { return palette_; }
    const AnimationLibrary& animations() const { return animations_; }
    const SoundLibrary& sounds() const { return sounds_; }
    const SpriteSheet& sprites() const { return sprites_; }
    const TileTemplates& tiles() const { return tiles_; }
    const PieceTemplates& pieces() const { return pieces_; }
    const Template& levelButton() const { return *levelButton_; }

    const std::vector<std::shared_ptr<Material>>& floorMaterials() const { return floorMaterials_; }
    const std::vector<std::shared_ptr<Material>>& eggMaterials() const { return eggMaterials_; }
    const std::vector<Color>& eggColors() const { return eggColors_; }
    // 0: an egg in play or delivered; 1: an egg lost.
    const std::vector<std::shared_ptr<const Sprite>>& eggIconSprites() const {
        return eggIconSprites_;
    }

  private:
    MaterialPalette palette_;
    AnimationLibrary animations_;
    SoundLibrary sounds_;
    SpriteSheet sprites_;
    TileTemplates tiles_;
    PieceTemplates pieces_;
    std::unique_ptr<Template> levelButton_;
    std::vector<std::shared_ptr<Material>> floorMaterials_;
    std::vector<std::shared_ptr<Material>> eggMaterials_;
    std::vector<Color> eggColors_;
    std::vector<std::shared_ptr<const Sprite>> eggIconSprites_;
};

}  // namespace nw
