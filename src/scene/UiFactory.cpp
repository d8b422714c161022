/*
 * Builds UI controls as scene objects: a node goes under the given parent, gets a UiRect, then the
 * components that draw it or take input. Group does the naming and placing for the other instance
 * makers, and the control makers hand back the new component so the caller can wire it or change
 * its look. Sprites are looked up by name in the sheet. LevelButtonTemplate stands apart: it is
 * static and fills a Template rather than a scene, so it adds its rects and components directly.
 */
#include "scene/UiFactory.h"

#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiRect.h"
#include "scene/NodeMaker.h"
#include "scene/SceneColors.h"
#include "scene/SpriteSheet.h"

namespace nw {

namespace {
glm::vec3 Flat(glm::vec2 position) {
    return {position.x, position.y, 0.0f};
}

constexpr Color32 kCaptionInk = {40, 48, 56, 255};

// Adds a UiRect without looking for one, so it suits an object fresh from Group; Anchor is the
// call for an object that may already have a rect.
GameObject& Sized(GameObject& object, glm::vec2 size) {
    object.AddComponent<UiRect>(size);
    return object;
}
}  // namespace

// Reuses the rect an object already has, so a finished control can be pinned elsewhere later. The
// old size is overwritten too: pass it again to keep it.
void UiFactory::Anchor(GameObject& object, glm::vec2 anchor, glm::vec2 size) {
    auto* rect = object.GetComponent<UiRect>();
    if (!rect) {
        rect = &object.AddComponent<UiRect>();
    }
    rect->anchor = anchor;
    rect->size = size;
}

GameObject& UiFactory::AnchoredGroup(GameObject& parent, std::string name, glm::vec2 anchor,
                                     glm::vec2 position) {
    GameObject& group = Group(parent, std::move(name), position);
    // With a zero-sized rect the group has no extent of its own, so its children's offsets count
    // from the anchor point itself.
    Anchor(group, anchor, {0.0f, 0.0f});
    return group;
}

GameObject& UiFactory::Group(GameObject& parent, std::string name, glm::vec2 position) {
    return make_.Node(parent, std::move(name), Flat(position));
}

Image& UiFactory::Picture(GameObject& parent, std::string name, std::string_view sprite,
                          const Color& color, glm::vec2 position, glm::vec2 size) {
    auto& image = Sized(Group(parent, std::move(name), position), size).AddComponent<Image>();
    image.SetSprite(sprites_.Get(sprite));
    image.SetColor(color);
    return image;
}

TextLabel& UiFactory::Label(GameObject& parent, std::string name, std::string text,
                            glm::vec2 position, glm::vec2 size, float fontSize) {
    auto& label = Sized(Group(parent, std::move(name), position), size).AddComponent<TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

Button& UiFactory::CaptionedButton(GameObject& parent, std::string name, std::string caption,
                                   glm::vec2 position, glm::vec2 size) {
    GameObject& holder = Sized(Group(parent, std::move(name), position), size);
    auto& button = holder.AddComponent<Button>();
    auto& image = holder.AddComponent<Image>();
    image.SetSprite(sprites_.Get("button"));
    image.SetColor(colors::kButton);
    Label(holder, "Caption", std::move(caption), {0.0f, 0.0f}, size, kCaptionFontSize)
        .SetFaceColor(kCaptionInk);
    return button;
}

Slider& UiFactory::WholeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                               float value, glm::vec2 position, glm::vec2 size) {
    GameObject& holder = Sized(Group(parent, std::move(name), position), size);
    holder.AddComponent<Image>().SetSprite(sprites_.Get("slider_track"));
    auto& slider = holder.AddComponent<Slider>();
    slider.SetRange(minValue, maxValue);
    slider.SetWholeNumbers(true);
    // The value goes in after the range and the whole-number mode, and without notifying, so
    // setting up the slider is not reported as a change.
    slider.SetValueWithoutNotify(value);
    return slider;
}

Toggle& UiFactory::Switch(GameObject& parent, std::string name, bool on, glm::vec2 position,
                          glm::vec2 size) {
    GameObject& holder = Sized(Group(parent, std::move(name), position), size);
    holder.AddComponent<Image>().SetSprite(sprites_.Get("toggle"));
    auto& toggle = holder.AddComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

const std::shared_ptr<const Sprite>& UiFactory::sprite(std::string_view name) const {
    return sprites_.Get(name);
}

std::unique_ptr<Template> UiFactory::LevelButtonTemplate(const SpriteSheet& sprites) {
    auto made = std::make_unique<Template>("LevelButton");
    constexpr glm::vec2 kSize{60.0f, 60.0f};
    GameObject& root = made->root();
    root.AddComponent<UiRect>(kSize);
    root.AddComponent<Button>().SetDisabledColor(colors::kLockedLevel);
    auto& face = root.AddComponent<Image>();
    face.SetSprite(sprites.Get("button_round"));
    face.SetColor(colors::kLevelButton);
    // Number has to be added before Plus, because the children are known by their index.
    GameObject& number = made->AddChild("Number");
    number.AddComponent<UiRect>(kSize);
    auto& digits = number.AddComponent<TextLabel>();
    digits.SetFaceColor(kCaptionInk);
    digits.SetFontSize(kCaptionFontSize);
    GameObject& plus = made->AddChild("Plus");
    // With both rects centred on their positions, the marker reaches 22 + 13 = 35 units out and
    // the face only 30, so it overhangs the top right corner by 5.
    plus.SetLocalPosition({22.0f, 22.0f, 0.0f});
    plus.AddComponent<UiRect>(glm::vec2(26.0f, 26.0f));
    auto& marker = plus.AddComponent<Image>();
    marker.SetSprite(sprites.Get("plus_marker"));
    // Only the Image is switched off and the object stays active, so showing the marker means
    // enabling this component.
    marker.SetEnabled(false);
    return made;
}

}  // namespace nw
