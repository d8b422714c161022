#include "scene/UiFactory.h"

#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "scene/NodeMaker.h"
#include "scene/SceneColors.h"
#include "scene/SpriteSheet.h"

namespace nw {

namespace {
glm::vec3 Flat(glm::vec2 position) {
    return {position.x, position.y, 0.0f};
}
}  // namespace

GameObject& UiFactory::Group(GameObject& parent, std::string name, glm::vec2 position) {
    return make_.Node(parent, std::move(name), Flat(position));
}

Image& UiFactory::Picture(GameObject& parent, std::string name, std::string_view sprite,
                          const Color& color, glm::vec2 position) {
    auto& image = Group(parent, std::move(name), position).AddComponent<Image>();
    image.SetSprite(sprites_.Get(sprite));
    image.SetColor(color);
    return image;
}

TextLabel& UiFactory::Label(GameObject& parent, std::string name, std::string text,
                            glm::vec2 position) {
    auto& label = Group(parent, std::move(name), position).AddComponent<TextLabel>();
    label.SetText(std::move(text));
    return label;
}

Button& UiFactory::CaptionedButton(GameObject& parent, std::string name, std::string caption,
                                   glm::vec2 position) {
    GameObject& holder = Group(parent, std::move(name), position);
    auto& button = holder.AddComponent<Button>();
    auto& image = holder.AddComponent<Image>();
    image.SetSprite(sprites_.Get("button"));
    image.SetColor(colors::kButton);
    Label(holder, "Caption", std::move(caption), {0.0f, 0.0f}).SetFaceColor({40, 48, 56, 255});
    return button;
}

Slider& UiFactory::WholeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                               float value, glm::vec2 position) {
    GameObject& holder = Group(parent, std::move(name), position);
    holder.AddComponent<Image>().SetSprite(sprites_.Get("slider_track"));
    auto& slider = holder.AddComponent<Slider>();
    slider.SetRange(minValue, maxValue);
    slider.SetWholeNumbers(true);
    slider.SetValueWithoutNotify(value);
    return slider;
}

Toggle& UiFactory::Switch(GameObject& parent, std::string name, bool on, glm::vec2 position) {
    GameObject& holder = Group(parent, std::move(name), position);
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
    GameObject& root = made->root();
    root.AddComponent<Button>();
    auto& face = root.AddComponent<Image>();
    face.SetSprite(sprites.Get("button_round"));
    face.SetColor(colors::kLevelButton);
    GameObject& number = made->AddChild("Number");
    number.AddComponent<TextLabel>().SetFaceColor({40, 48, 56, 255});
    GameObject& plus = made->AddChild("Plus");
    plus.SetLocalPosition({22.0f, 22.0f, 0.0f});
    auto& marker = plus.AddComponent<Image>();
    marker.SetSprite(sprites.Get("plus_marker"));
    marker.SetEnabled(false);
    return made;
}

}  // namespace nw
