/*
 * Keeps each template in a unique_ptr and hands out only const references and plain pointers, so
 * whatever holds one must not outlive this object. Items sit in an array indexed by item ID, while
 * the egg, ripple and splash accessors dereference their pointers directly and rely on the
 * constructor having filled them.
 */
#pragma once
// Templates of the board's smaller pieces: the items (index = itemID), the egg, and the
// pooled ripple and dash splash.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Template.h"

namespace nw {

class AnimationLibrary;
class MaterialPalette;

class PieceTemplates {
  public:
    static constexpr int kSeeds = 0;
    static constexpr int kApple = 1;
    static constexpr int kCrown = 2;
    static constexpr int kItemCount = 3;

    PieceTemplates(const MaterialPalette& palette, const AnimationLibrary& animations);

    // The cast turns a negative ID into a huge index, so at() throws std::out_of_range for it just
    // as for kItemCount or more.
    const Template& item(int itemID) const { return *items_.at(static_cast<std::size_t>(itemID)); }
    std::vector<const Template*> items() const;
    const Template& egg() const { return *egg_; }
    const Template& ripple() const { return *ripple_; }
    const Template& splash() const { return *splash_; }

  private:
    using Made = std::unique_ptr<Template>;

    static Made SeedBag(const MaterialPalette& palette);
    static Made Apple(const MaterialPalette& palette);
    static Made Crown(const MaterialPalette& palette);
    static Made Egg(const MaterialPalette& palette, const AnimationLibrary& animations);
    static Made Ripple(const MaterialPalette& palette, const AnimationLibrary& animations);
    static Made Splash(const MaterialPalette& palette, const AnimationLibrary& animations);

    std::array<Made, kItemCount> items_;
    Made egg_;
    Made ripple_;
    Made splash_;
};

}  // namespace nw
