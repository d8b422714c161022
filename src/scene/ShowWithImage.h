#pragma once
// Shows its own component (a label) exactly while its parent's image shows: the numbers on
// the HUD's egg icons come and go with their icons.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Image;
class TextLabel;

class ShowWithImage : public Component {
  public:
    ShowWithImage() = default;
    ShowWithImage(const ShowWithImage&) = default;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Ref<Image> image_;
    Ref<TextLabel> label_;
};

}  // namespace nw
