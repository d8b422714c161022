#pragma once
// Shows its own label exactly while another label reads blank: the erase button's own caption
// is a blank while idle (it reads "X" while counting down and "RESET" after an erase), and this
// word stands in for it so the button never looks empty.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class TextLabel;

class ShowWhileBlank : public Component {
  public:
    ShowWhileBlank() = default;
    ShowWhileBlank(const ShowWhileBlank&) = default;

    Ref<TextLabel> watched;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Ref<TextLabel> label_;
};

}  // namespace nw
