#pragma once
// Makes the UI controls of the HUD and the menus: panels, labels, images, buttons with a
// caption, sliders and toggles. Each gets a UiRect: a size in canvas units (1280x720 is the
// reference window) and a position from its anchor in the parent, the parent's centre unless
// an anchor is given. Plain groups cover their parent's rect.

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace nw {

class Button;
class Image;
class NodeMaker;
class Slider;
class Sprite;
class SpriteSheet;
class TextLabel;
class Toggle;

class UiFactory {
  public:
    UiFactory(NodeMaker& make, const SpriteSheet& sprites) : make_(make), sprites_(sprites) {}

    static constexpr glm::vec2 kIconSize{44.0f, 44.0f};
    static constexpr glm::vec2 kLabelSize{240.0f, 44.0f};
    static constexpr glm::vec2 kButtonSize{240.0f, 56.0f};
    static constexpr glm::vec2 kSliderSize{300.0f, 18.0f};
    static constexpr glm::vec2 kSwitchSize{110.0f, 42.0f};
    static constexpr float kCaptionFontSize = 26.0f;

    GameObject& Group(GameObject& parent, std::string name, glm::vec2 position = {0.0f, 0.0f});
    // A group pinned to a point of its parent (a corner, an edge): its children are placed
    // from that point.
    GameObject& AnchoredGroup(GameObject& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 position);
    Image& Picture(GameObject& parent, std::string name, std::string_view sprite,
                   const Color& color, glm::vec2 position, glm::vec2 size = kIconSize);
    TextLabel& Label(GameObject& parent, std::string name, std::string text, glm::vec2 position,
                     glm::vec2 size = kLabelSize, float fontSize = 30.0f);
    // A button with its image and, as child 0, a caption label.
    Button& CaptionedButton(GameObject& parent, std::string name, std::string caption,
                            glm::vec2 position, glm::vec2 size = kButtonSize);
    Slider& WholeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                        float value, glm::vec2 position, glm::vec2 size = kSliderSize);
    Toggle& Switch(GameObject& parent, std::string name, bool on, glm::vec2 position,
                   glm::vec2 size = kSwitchSize);
    // Pins an object to a point of its parent with that size.
    static void Anchor(GameObject& object, glm::vec2 anchor, glm::vec2 size);

    // The level-select button: its own image carries the medal colour, child 0 is the level
    // number and child 1 the plus marker, hidden until the level is won perfectly.
    static std::unique_ptr<Template> LevelButtonTemplate(const SpriteSheet& sprites);

    const std::shared_ptr<const Sprite>& sprite(std::string_view name) const;

  private:
    NodeMaker& make_;
    const SpriteSheet& sprites_;
};

}  // namespace nw
