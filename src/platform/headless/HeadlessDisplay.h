#pragma once
// The headless screen: a fixed 1280 x 720.

#include "platform/core/Display.h"

namespace nw {

class HeadlessDisplay : public Display {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    HeadlessDisplay() : Display(kWidth, kHeight) {}
};

}  // namespace nw
