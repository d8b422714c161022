#pragma once
// A slider over [minValue, maxValue], optionally in whole numbers. Its change event fires
// whenever the value actually changes, whether the player moved it or code set it; setting
// the value it already has fires nothing. SetValueWithoutNotify changes it silently.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/UiEvent.h"

namespace nw {

class Slider : public Component {
  public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Sets the range; a value outside it is brought inside, and that change fires the event.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamps to the range and, with whole numbers, rounds to the nearest whole number (halves
    // go to the even neighbour). A NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    void AddListener(std::function<void(float)> action) {
        onValueChanged_.AddListener(std::move(action));
    }

  private:
    float Constrain(float value) const;
    void Apply(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
};

}  // namespace nw
