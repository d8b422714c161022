#pragma once
// Gives the focus to a chosen control whenever its menu opens, so a gamepad can move on from it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Button;
class Slider;

class SelectButtonOnShow : public Component {
  public:
    SelectButtonOnShow() = default;
    SelectButtonOnShow(const SelectButtonOnShow&) = default;

    Ref<Slider> startOnThisSlider;
    Ref<Button> startOnThisButton;

  protected:
    void OnEnable() override;
};

}  // namespace nw
