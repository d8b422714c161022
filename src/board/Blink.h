#pragma once
// Makes a pond creature blink now and then: its blink clip calls Blinker, which waits 1 to 9
// whole seconds and blinks again.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class Animator;

class Blink : public Component {
  public:
    Blink() = default;
    Blink(const Blink&) = default;

    Ref<Animator> animator;

    void Blinker();

  protected:
    void Awake() override;

  private:
    Routine BlinkAndWait();
};

}  // namespace nw
