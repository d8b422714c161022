#include "platform/core/Slider.h"

#include <algorithm>
#include <cmath>

namespace nw {

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Apply(value_, true);
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::Constrain(float value) const {
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float constrained = std::clamp(value, low, high);
    if (wholeNumbers_) {
        // nearbyint rounds halves to even in the default rounding mode. Rounding may step past
        // a bound that is not whole; step back to the nearest whole number inside, if any.
        constrained = std::nearbyint(constrained);
        const float lowestWhole = std::ceil(low);
        const float highestWhole = std::floor(high);
        if (lowestWhole <= highestWhole) {
            constrained = std::clamp(constrained, lowestWhole, highestWhole);
        }
    }
    return constrained;
}

void Slider::Apply(float value, bool notify) {
    if (std::isnan(value)) {
        return;
    }
    const float constrained = Constrain(value);
    if (constrained == value_) {
        return;
    }
    value_ = constrained;
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

}  // namespace nw
