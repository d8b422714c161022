#pragma once
// Shows its own label or image exactly while another image shows: its parent's, or `source`
// when that is set. The numbers on the HUD's egg icons come and go with their icons, and the
// strip behind the icons with the first of them.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Image;
class TextLabel;

class ShowWithImage : public Component {
  public:
    ShowWithImage() = default;
    ShowWithImage(const ShowWithImage&) = default;

    Ref<Image> source;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Ref<Image> image_;
    Ref<TextLabel> label_;
    Ref<Image> ownImage_;
};

}  // namespace nw
