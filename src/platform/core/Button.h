#pragma once
// A button. Its click actions run only while it is interactable and its object is active in
// the hierarchy (and the component enabled); a click at any other time does nothing.
// A clone made from a template keeps the template's click actions, as scene data sets them.

#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/UiEvent.h"

namespace nw {

class Button : public Component {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    UiEvent<>& onClick() { return onClick_; }
    void AddListener(std::function<void()> action) { onClick_.AddListener(std::move(action)); }

    // A press by the player, or a UI event the scripted runner sends. Returns whether the
    // click actions ran.
    bool Click();

    const Color& normalColor() const { return normalColor_; }
    void SetNormalColor(const Color& color) { normalColor_ = color; }
    const Color& disabledColor() const { return disabledColor_; }
    void SetDisabledColor(const Color& color) { disabledColor_ = color; }
    // The tint a renderer shows now.
    const Color& currentColor() const { return interactable_ ? normalColor_ : disabledColor_; }

  private:
    bool interactable_ = true;
    UiEvent<> onClick_;
    Color normalColor_ = Color::White();
    Color disabledColor_ = {0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace nw
