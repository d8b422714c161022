// UI widget models: change events, click gating, clamping, and the selected control.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Color.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"

namespace nw {
namespace {

class WidgetsTest : public ::testing::Test {
  protected:
    // Loading is finished before a test adds anything, so a widget's Awake and OnEnable run as
    // soon as it is added and no frame is needed first.
    WidgetsTest() { scene.FinishLoading(); }

    // Creates a new object for each widget and returns a reference to the component on it; the
    // optional parent lets a test hide the widget through the hierarchy.
    template <class T>
    T& Add(const char* name, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<T>();
    }

    Scene scene{Services{}};
};

TEST_F(WidgetsTest, SliderFiresWhenCodeChangesTheValueButNotForTheSameValue) {
    Slider& slider = Add<Slider>("volume");
    // The range and the rounding are set before the listener is added, so that changes they make
    // to the value are not counted as events.
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> fired;
    slider.AddListener([&](float value) { fired.push_back(value); });

    slider.SetValue(5.0f);
    slider.SetValue(5.0f);   // already 5: nothing
    slider.SetValue(5.2f);   // rounds to 5: nothing
    slider.SetValue(6.6f);   // rounds to 7
    slider.SetValue(42.0f);  // clamps to 10
    slider.SetValue(11.0f);  // clamps to 10 again: nothing
    slider.SetValue(-3.0f);  // clamps to 0
    // Seven calls give four events, and a listener gets the value after rounding and clamping: 7
    // for 6.6, and 10 for 42. The comparison with the old value uses that result as well, which is
    // why 5.2 and 11 stay silent.
    EXPECT_EQ(fired, (std::vector<float>{5.0f, 7.0f, 10.0f, 0.0f}));
    EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(WidgetsTest, SliderRoundsHalvesToEvenAndKeepsFractionsWhenNotWhole) {
    Slider& slider = Add<Slider>("speed");
    slider.SetRange(5.0f, 20.0f);
    EXPECT_EQ(slider.value(), 5.0f) << "a new range brings the value inside";
    slider.SetValue(12.25f);
    EXPECT_EQ(slider.value(), 12.25f);
    // Turning whole numbers on also rounds the value already held, from 12.25 to 12.
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.value(), 12.0f);
    // Exactly halfway goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Rounding halves
    // away from zero would give 13 for the first.
    slider.SetValue(12.5f);
    EXPECT_EQ(slider.value(), 12.0f);
    slider.SetValue(13.5f);
    EXPECT_EQ(slider.value(), 14.0f);
}

TEST_F(WidgetsTest, SliderSilentSetsAndNaN) {
    Slider& slider = Add<Slider>("s");
    slider.SetRange(0.0f, 10.0f);
    int fired = 0;
    slider.AddListener([&](float) { ++fired; });
    slider.SetValueWithoutNotify(3.0f);
    EXPECT_EQ(slider.value(), 3.0f);
    EXPECT_EQ(fired, 0);
    // NaN compares unequal to everything, so without a check of its own it would look like a
    // change. The slider keeps its 3 and does not fire; the final count of 1 belongs to the set to
    // 4.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.value(), 3.0f);
    slider.SetValue(4.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(WidgetsTest, SliderListenersMayChangeTheSliderWhileItFires) {
    Slider& slider = Add<Slider>("s");
    slider.SetRange(0.0f, 10.0f);
    std::vector<float> fired;
    slider.AddListener([&](float value) {
        fired.push_back(value);
        if (value > 8.0f) {
            // This set runs inside the event for 9, so the listener is entered again with 8 before
            // the outer call returns. Since 8 > 8 is false, the nesting ends there; a cap that
            // kept changing the value would recurse without end.
            slider.SetValue(8.0f);  // a listener that caps the value fires the event again
        }
    });
    slider.SetValue(9.0f);
    EXPECT_EQ(fired, (std::vector<float>{9.0f, 8.0f}));
    EXPECT_EQ(slider.value(), 8.0f);
}

TEST_F(WidgetsTest, ToggleFiresOnChangeOnly) {
    Toggle& toggle = Add<Toggle>("music");
    std::vector<bool> fired;
    toggle.AddListener([&](bool on) { fired.push_back(on); });
    // A new toggle starts switched on, so this first call changes nothing.
    toggle.SetIsOn(true);  // on already
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    // Switches it on silently, which makes the next call a repeat and the last one a real change.
    // The two events are therefore both false.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(fired, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractableAndActiveInHierarchy) {
    GameObject& menu = scene.CreateObject("menu");
    Button& button = Add<Button>("play", &menu);
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    button.AddListener([&] { clicks += 10; });

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 11) << "every action runs, in order";

    // Each condition is restored before the next is tried, so every refused click below has
    // exactly one cause.
    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    button.SetInteractable(true);

    menu.SetActive(false);  // hidden through its parent
    EXPECT_FALSE(button.Click());
    menu.SetActive(true);

    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    button.gameObject().SetActive(true);

    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);

    EXPECT_TRUE(button.Click());
    // Two accepted clicks at 11 each; the four refused ones in between ran no action.
    EXPECT_EQ(clicks, 22);
}

TEST_F(WidgetsTest, ButtonShowsItsDisabledColourWhileNotInteractable) {
    Button& button = Add<Button>("b");
    button.SetNormalColor({1.0f, 0.0f, 0.0f, 1.0f});
    button.SetDisabledColor({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(button.currentColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    button.SetInteractable(false);
    EXPECT_EQ(button.currentColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(WidgetsTest, AButtonFromATemplateKeepsItsActionsAndGetsItsOwn) {
    Template levelButton("levelButton");
    int shared = 0;
    // The action is registered on the template's button before any clone exists, and captures the
    // counter by reference, so both clones add to the same number.
    levelButton.root().AddComponent<Button>().AddListener([&] { ++shared; });
    Button& first = *scene.Instantiate(levelButton).GetComponent<Button>();
    Button& second = *scene.Instantiate(levelButton).GetComponent<Button>();
    int firstOnly = 0;
    // Each clone needs an action list of its own. With a shared list, the click on the second
    // button would raise firstOnly to 2.
    first.AddListener([&] { ++firstOnly; });
    first.Click();
    second.Click();
    EXPECT_EQ(shared, 2);
    EXPECT_EQ(firstOnly, 1);
}

TEST_F(WidgetsTest, ImageFillIsClampedAndTextFormatsNumbers) {
    Image& image = Add<Image>("timer");
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.25f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(0.4f);
    EXPECT_EQ(image.fillAmount(), 0.4f);
    // NaN becomes 0 here, whereas the slider keeps its old value. The amount is 0.4 beforehand, so
    // the 0 is not just a leftover.
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image.fillAmount(), 0.0f);

    TextLabel& label = Add<TextLabel>("percent");
    label.SetText("{0}%", 40);
    EXPECT_EQ(label.text(), "40%");
    label.SetText("{0}", -3);
    EXPECT_EQ(label.text(), "-3");
    // The number replaces each "{0}" in the text, not only the first; a text without the mark, as
    // in the last case, ignores the number.
    label.SetText("{0} of {0}", 7);
    EXPECT_EQ(label.text(), "7 of 7");
    label.SetText("RESET", 1);
    EXPECT_EQ(label.text(), "RESET");
}

TEST(ColorTest, LerpClampsAndColor32Rounds) {
    const Color from{0.0f, 0.0f, 0.0f, 1.0f};
    const Color to{1.0f, 0.5f, 0.2f, 0.0f};
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), (Color{0.5f, 0.25f, 0.1f, 0.5f}));
    // Outside 0 to 1 the result has to equal the end colour exactly; an unclamped factor of 2
    // would give a red of 2.
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    // Channels are clamped to 0..1 before scaling: -1 gives 0 and 2 gives 255. Half is 0.5 * 255 =
    // 127.5, which rounds up to 128, where truncation would give 127.
    EXPECT_EQ((Color{1.0f, 0.5f, -1.0f, 2.0f}).ToColor32(), (Color32{255, 128, 0, 255}));
}

TEST_F(WidgetsTest, SelectedControlReadsAsNoneOnceItsObjectIsGone) {
    EventSystem& events = Add<EventSystem>("events");
    GameObject& button = scene.CreateObject("levelButton");
    events.SetSelectedGameObject(&button);
    EXPECT_EQ(events.currentSelected().get(), &button);
    button.Destroy();
    // Destruction takes effect at the end of a frame, so one step is needed before the selection
    // reads as none.
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(events.currentSelected());
    // Selecting nothing is valid input, also when the earlier selection is already gone.
    events.SetSelectedGameObject(nullptr);
    EXPECT_FALSE(events.currentSelected());
}

TEST_F(WidgetsTest, MainCameraIsTheActiveOneMarkedMain) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& side = Add<Camera>("side");
    Camera& main = Add<Camera>("main");
    main.SetMain(true);
    EXPECT_EQ(Camera::Main(scene), &main);
    // The camera stays marked as main but is skipped while its object is inactive. No unmarked
    // camera takes its place: "side" is active here, and the result is still null.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    side.SetMain(true);
    // Two cameras are marked by now, and the active one is chosen.
    EXPECT_EQ(Camera::Main(scene), &side);
}

}  // namespace
}  // namespace nw
