/*
 * Turns pointer positions and key actions into clicks, slider drags, focus moves and held game
 * actions. PointerDown records a press per pointer, PointerMove updates it and PointerUp ends it
 * with a possible click, while BeginFrame hands the actions of held touch buttons to the injector.
 * Press offers an action to the shown menu first and passes it to the injector only if the menu
 * did not use it. Both paths read layout_, which Layout() rebuilds from the scene; DragSlider,
 * SelectedShown and FirstFocusable use it as last built, so a rebuild must come before them.
 */
#include "platform/core/UiInput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/ActionInjector.h"
#include "platform/core/Button.h"
#include "platform/core/CancelButton.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/Toggle.h"
#include "platform/core/TouchButton.h"
#include "platform/core/UiFocusScope.h"

namespace nw {

namespace {

// Gives null both when the component is missing and when it is disabled, so callers need one test.
template <class T>
T* Enabled(const GameObject& object) {
    T* found = object.GetComponent<T>();
    return found && found->enabled() ? found : nullptr;
}

bool IsTouchButton(const GameObject& object) {
    return Enabled<TouchButton>(object) != nullptr;
}

// A control the pointer can act on or that stops it (a greyed-out button still stops it).
bool TakesPointer(const GameObject& object) {
    return Enabled<Button>(object) || Enabled<Slider>(object) || Enabled<Toggle>(object) ||
           IsTouchButton(object);
}

// A control the focus can rest on.
bool Focusable(const GameObject& object) {
    if (IsTouchButton(object)) {
        return false;
    }
    // A Button decides alone: when greyed out it refuses the focus even if the object also has a
    // Slider or Toggle.
    if (const auto* button = Enabled<Button>(object)) {
        return button->interactable();
    }
    return Enabled<Slider>(object) || Enabled<Toggle>(object);
}

// Finds the nearest enabled scope on the object or its ancestors; a disabled one is passed over.
const UiFocusScope* ScopeOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (const auto* scope = Enabled<UiFocusScope>(*at)) {
            return scope;
        }
    }
    return nullptr;
}

std::vector<const UiFocusScope*> ShownScopes(const UiLayout& layout) {
    std::vector<const UiFocusScope*> scopes;
    for (const UiPlacement& placed : layout.placements()) {
        if (const auto* scope = Enabled<UiFocusScope>(*placed.object)) {
            scopes.push_back(scope);
        }
    }
    return scopes;
}

bool Reachable(const GameObject& object, const std::vector<const UiFocusScope*>& scopes) {
    if (ScopeOf(object)) {
        return true;
    }
    for (const UiFocusScope* scope : scopes) {
        for (const Ref<GameObject>& extra : scope->alsoReachable) {
            // The listed object may be gone, so the reference is tested before it is compared.
            if (extra && extra.get() == &object) {
                return true;
            }
        }
    }
    return false;
}

std::optional<UiDirection> DirectionOf(Action action) {
    switch (action) {
        case Action::Up:
            return UiDirection::Up;
        case Action::Down:
            return UiDirection::Down;
        case Action::Left:
            return UiDirection::Left;
        case Action::Right:
            return UiDirection::Right;
        default:
            return std::nullopt;
    }
}

glm::vec2 DirectionVector(UiDirection direction) {
    switch (direction) {
        case UiDirection::Up:
            return {0.0f, -1.0f};  // window y grows downwards
        case UiDirection::Down:
            return {0.0f, 1.0f};
        case UiDirection::Left:
            return {-1.0f, 0.0f};
        case UiDirection::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

struct Box {
    glm::vec2 min;
    glm::vec2 max;
};

Box WindowBox(const UiPlacement& placed) {
    // Starts inside out so that the first corner sets both bounds. A rotated control gets the
    // upright box around it.
    Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2& corner : placed.Corners()) {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
    }
    return box;
}

// How far a candidate lies in a direction from the focused control, edge to edge, with any
// sideways gap between them counted double: the one straight ahead wins over one off to the
// side. None when the candidate's centre is not ahead at all.
std::optional<float> NavigationCost(const Box& from, const Box& to, glm::vec2 way) {
    const glm::vec2 offset = (to.min + to.max - from.min - from.max) * 0.5f;
    if (glm::dot(offset, way) <= 1e-3f) {
        return std::nullopt;
    }
    const bool vertical = way.x == 0.0f;
    // Indexes into a glm vector: 0 is x, 1 is y.
    const int along = vertical ? 1 : 0;
    const int side = vertical ? 0 : 1;
    const float ahead =
        way[along] > 0.0f ? to.min[along] - from.max[along] : from.min[along] - to.max[along];
    const float sideways =
        std::max({0.0f, to.min[side] - from.max[side], from.min[side] - to.max[side]});
    // Overlap along the way counts as 0. Going right, a box 20 ahead with a sideways gap of 10
    // costs 20 + 2 x 10 = 40 and loses to one straight ahead at 30.
    return std::max(ahead, 0.0f) + 2.0f * sideways;
}

// Returns whether the control acted. A slider has nothing to press and gives false, so Press then
// passes the action on to the injector.
bool PressControl(GameObject& control) {
    if (IsTouchButton(control)) {
        return false;
    }
    if (auto* button = Enabled<Button>(control)) {
        return button->Click();
    }
    if (auto* toggle = Enabled<Toggle>(control)) {
        toggle->SetIsOn(!toggle->isOn());
        return true;
    }
    return false;
}

// One step of a slider: a whole number, or a tenth of the range.
bool StepSlider(Slider& slider, float sign) {
    const float range = slider.maxValue() - slider.minValue();
    const float step = slider.wholeNumbers() ? 1.0f : std::abs(range) / 10.0f;
    const float before = slider.value();
    // The sign follows the range, so Right moves towards maxValue even when the range is reversed:
    // from 10 to 0, a value of 5 steps to 4.
    slider.SetValue(before + sign * (range < 0.0f ? -step : step));
    return slider.value() != before;
}

}  // namespace

void UiInput::SetWindowSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

const UiLayout& UiInput::Layout() {
    layout_.Build(scene_, width_, height_);
    return layout_;
}

// Searches from the last placement to the first and stops at the first picture or control
// containing the point. From there it climbs to the nearest control, so a press on a button's icon
// reaches the button. blocked tells the caller that something was hit even when null is returned.
GameObject* UiInput::ControlAt(glm::vec2 window, bool& blocked) {
    blocked = false;
    const auto& placements = Layout().placements();
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        GameObject& object = *it->object;
        const bool picture = Enabled<Image>(object) != nullptr;
        if (!(picture || TakesPointer(object)) || !it->Contains(window)) {
            continue;
        }
        blocked = true;
        for (GameObject* at = &object; at; at = at->parent()) {
            if (TakesPointer(*at)) {
                const auto* button = Enabled<Button>(*at);
                // A greyed-out button gives no control, but blocked stays true, so the press does
                // not fall through to what lies behind.
                return button && !button->interactable() ? nullptr : at;
            }
        }
        return nullptr;
    }
    return nullptr;
}

void UiInput::DragSlider(GameObject& control, glm::vec2 window) {
    auto* slider = Enabled<Slider>(control);
    const UiPlacement* placed = layout_.Find(control);
    if (!slider || !placed) {
        return;
    }
    const auto local = placed->LocalPoint(window);
    const float width = placed->rectMax.x - placed->rectMin.x;
    // A rect without width would divide by zero below.
    if (!local || width <= 0.0f) {
        return;
    }
    // In a rect from -100 to 100, a point at 50 gives t = 0.75, which is 7.5 on a range of 0 to
    // 10. Points past either end stay at that end.
    const float t = std::clamp((local->x - placed->rectMin.x) / width, 0.0f, 1.0f);
    slider->SetValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
}

bool UiInput::PointerDown(std::int64_t pointer, glm::vec2 window) {
    if (pointer != kMouse) {
        SetTouchInUse(true);
    }
    bool blocked = false;
    GameObject* control = ControlAt(window, blocked);
    // A press that hit no control is recorded too; PointerMove and PointerUp report it as unused.
    presses_[pointer] = PointerPress{Ref<GameObject>(control), control != nullptr};
    if (control) {
        // Both calls do nothing for controls of another kind. A slider jumps to the pressed point
        // at once.
        DragSlider(*control, window);
        PressTouch(*control);
    }
    return blocked;
}

bool UiInput::PointerMove(std::int64_t pointer, glm::vec2 window) {
    const auto found = presses_.find(pointer);
    if (found == presses_.end() || !found->second.control) {
        return false;
    }
    PointerPress& press = found->second;
    if (Enabled<Slider>(*press.control)) {
        // A pressed slider follows the pointer even outside its rect, so there is no hit test
        // here, but DragSlider still needs a fresh layout.
        Layout();
        DragSlider(*press.control, window);
        return true;
    }
    bool blocked = false;
    GameObject* under = ControlAt(window, blocked);
    // A finger sliding across the direction pad moves from one arrow to the next.
    if (under && under != press.control.get() && IsTouchButton(*press.control) &&
        IsTouchButton(*under)) {
        press.control = Ref<GameObject>(under);
        PressTouch(*under);
    }
    // Sliding off a touch button ends its hold in BeginFrame, and sliding back on resumes it.
    press.onControl = under == press.control.get();
    return true;
}

bool UiInput::PointerUp(std::int64_t pointer, glm::vec2 window) {
    const auto found = presses_.find(pointer);
    if (found == presses_.end()) {
        return false;
    }
    // Copied, and the entry erased, before the click: listeners may run code that changes
    // presses_.
    const Ref<GameObject> control = found->second.control;
    presses_.erase(found);
    if (!control) {
        return false;
    }
    bool blocked = false;
    // Clicks only when released over the control that was pressed. A slider already took its value
    // while dragged.
    if (ControlAt(window, blocked) == control.get() && !Enabled<Slider>(*control)) {
        PressControl(*control);
    }
    return true;
}

void UiInput::CancelPointers() {
    // A later PointerUp finds no entry and clicks nothing.
    presses_.clear();
}

void UiInput::PressTouch(const GameObject& control) {
    if (const auto* touch = Enabled<TouchButton>(control)) {
        // Remembered until the next BeginFrame, so a tap that starts and ends between two frames
        // still counts as held for one.
        tapped_.Add(touch->action);
    }
}

void UiInput::BeginFrame() {
    ActionSet held = tapped_;
    tapped_.Clear();
    for (const auto& [pointer, press] : presses_) {
        // Skips presses that slid off their control and controls destroyed or hidden while held.
        if (!press.control || !press.onControl || !press.control->activeInHierarchy()) {
            continue;
        }
        if (const auto* touch = Enabled<TouchButton>(*press.control)) {
            held.Add(touch->action);
        }
    }
    if (injector_) {
        // The whole set is passed each time, empty included, not just what changed.
        injector_->HoldActions(held);
    }
}

bool UiInput::IsPressed(const GameObject& control) const {
    for (const auto& [pointer, press] : presses_) {
        if (press.onControl && press.control.get() == &control) {
            return true;
        }
    }
    return false;
}

// Rebuilds the layout as a side effect, which Submit, Cancel and FocusedControl rely on when they
// read layout_ afterwards.
bool UiInput::FocusActive() {
    return !ShownScopes(Layout()).empty();
}

GameObject* UiInput::FocusedControl() {
    return FocusActive() ? SelectedShown() : nullptr;
}

void UiInput::SetTouchInUse(bool inUse) {
    if (auto* events = scene_.FindComponent<EventSystem>()) {
        events->SetTouchInUse(inUse);
    }
}

// A repeat may only move the focus or step a slider; it does not submit, cancel or reach the
// injector. Returns whether the menu used the action.
bool UiInput::Press(Action action, bool repeat) {
    SetTouchInUse(false);
    bool used = false;
    if (FocusActive()) {
        if (auto direction = DirectionOf(action)) {
            used = Navigate(*direction);
        } else if (action == Action::A && !repeat) {
            used = Submit();
        } else if (action == Action::B && !repeat) {
            used = Cancel();
        }
    }
    if (!used && !repeat && injector_) {
        injector_->Press(action);
    }
    return used;
}

// Gives null unless the selected object is in the layout as last built, so a selection on a hidden
// menu does not count.
GameObject* UiInput::SelectedShown() {
    auto* events = scene_.FindComponent<EventSystem>();
    if (!events || !events->currentSelected()) {
        return nullptr;
    }
    GameObject* selected = events->currentSelected().get();
    // A greyed-out control the game focused (the current level's button) is still where the
    // focus starts from.
    return layout_.Find(*selected) && TakesPointer(*selected) && !IsTouchButton(*selected)
               ? selected
               : nullptr;
}

// Reading order inside the shown scopes: top to bottom, then left to right.
GameObject* UiInput::FirstFocusable() {
    const auto scopes = ShownScopes(layout_);
    GameObject* best = nullptr;
    glm::vec2 bestAt{0.0f};
    for (const UiPlacement& placed : layout_.placements()) {
        if (!Focusable(*placed.object) || !ScopeOf(*placed.object)) {
            continue;
        }
        const glm::vec2 at = placed.WindowCentre();
        // Centres within half a unit of height count as one row: (50, 100.4) comes before (300,
        // 100.0) because it lies further left.
        if (!best || at.y < bestAt.y - 0.5f ||
            (std::abs(at.y - bestAt.y) <= 0.5f && at.x < bestAt.x)) {
            best = placed.object;
            bestAt = at;
        }
    }
    return best;
}

bool UiInput::Navigate(UiDirection direction) {
    const auto scopes = ShownScopes(Layout());
    auto* events = scene_.FindComponent<EventSystem>();
    if (scopes.empty() || !events) {
        return false;
    }
    GameObject* current = SelectedShown();
    // With no usable focus, the first direction key only places it and does not move on from
    // there.
    if (!current) {
        GameObject* first = FirstFocusable();
        events->SetSelectedGameObject(first);
        return first != nullptr;
    }
    if (auto* slider = Enabled<Slider>(*current);
        slider && (direction == UiDirection::Left || direction == UiDirection::Right)) {
        // Counts as used even at the end of the range, so the focus does not jump off the slider.
        StepSlider(*slider, direction == UiDirection::Right ? 1.0f : -1.0f);
        return true;
    }
    const Box from = WindowBox(*layout_.Find(*current));
    const glm::vec2 way = DirectionVector(direction);
    GameObject* best = nullptr;
    float bestCost = 0.0f;
    for (const UiPlacement& placed : layout_.placements()) {
        GameObject* candidate = placed.object;
        if (candidate == current || !Focusable(*candidate) || !Reachable(*candidate, scopes)) {
            continue;
        }
        const auto cost = NavigationCost(from, WindowBox(placed), way);
        // On equal cost the earlier placement stays.
        if (cost && (!best || *cost < bestCost)) {
            bestCost = *cost;
            best = candidate;
        }
    }
    if (best) {
        events->SetSelectedGameObject(best);
    }
    // False when nothing lies that way, and Press then gives the direction to the injector.
    return best != nullptr;
}

bool UiInput::Submit() {
    if (!FocusActive()) {
        return false;
    }
    GameObject* current = SelectedShown();
    return current && PressControl(*current);
}

bool UiInput::Cancel() {
    if (!FocusActive()) {
        return false;
    }
    // Same order as the hit test in ControlAt. An object needs both an enabled CancelButton and an
    // enabled Button; if its click is refused, the search goes on to the next.
    const auto& placements = layout_.placements();
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        if (Enabled<CancelButton>(*it->object)) {
            if (auto* button = Enabled<Button>(*it->object); button && button->Click()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace nw
