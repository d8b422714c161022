#pragma once
// The dots on an egg's shell that tell its place in the delivery order (one dot for the first
// egg, four for the last), so the order reads without telling the colours apart. The game
// colours each egg of the pool by its slot; this follows the colour it wears.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Material;
class MeshRenderer;

class EggOrderMarks : public Component {
  public:
    static constexpr int kSlots = 4;

    EggOrderMarks() = default;
    explicit EggOrderMarks(std::vector<std::shared_ptr<Material>> slotMaterials)
        : slotMaterials_(std::move(slotMaterials)) {}
    EggOrderMarks(const EggOrderMarks& other)
        : Component(other), slotMaterials_(other.slotMaterials_) {}

    // The slot whose colour the shell wears, or -1.
    int slotShown() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<std::shared_ptr<Material>> slotMaterials_;  // by slot
    Ref<MeshRenderer> shell_;
    std::array<Ref<GameObject>, kSlots> dots_;
    int shown_ = -2;  // what the dots show now; -2 before the first look
};

}  // namespace nw
