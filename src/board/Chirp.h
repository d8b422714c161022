#pragma once
// Makes a pond creature chirp now and then: its chirp clip calls Chirper, which waits 0 to 49
// whole seconds and chirps again.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class Animator;

class Chirp : public Component {
  public:
    Chirp() = default;
    Chirp(const Chirp&) = default;

    Ref<Animator> animator;

    void Chirper();

  protected:
    void Awake() override;

  private:
    Routine ChirpAndWait();
};

}  // namespace nw
