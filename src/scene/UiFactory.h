#pragma once
// Makes the UI controls of the HUD and the menus: panels, labels, images, buttons with a
// caption, sliders and toggles. Positions are pixels from the parent's centre.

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

    GameObject& Group(GameObject& parent, std::string name, glm::vec2 position = {0.0f, 0.0f});
    Image& Picture(GameObject& parent, std::string name, std::string_view sprite,
                   const Color& color, glm::vec2 position);
    TextLabel& Label(GameObject& parent, std::string name, std::string text, glm::vec2 position);
    // A button with its image and, as child 0, a caption label.
    Button& CaptionedButton(GameObject& parent, std::string name, std::string caption,
                            glm::vec2 position);
    Slider& WholeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                        float value, glm::vec2 position);
    Toggle& Switch(GameObject& parent, std::string name, bool on, glm::vec2 position);

    // The level-select button: its own image carries the medal colour, child 0 is the level
    // number and child 1 the plus marker, hidden until the level is won perfectly.
    static std::unique_ptr<Template> LevelButtonTemplate(const SpriteSheet& sprites);

    const std::shared_ptr<const Sprite>& sprite(std::string_view name) const;

  private:
    NodeMaker& make_;
    const SpriteSheet& sprites_;
};

}  // namespace nw
