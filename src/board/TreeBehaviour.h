#pragma once
// A tree around the pond. It has no behaviour of its own: it marks scenery the renderer sways.

#include "platform/core/Component.h"

namespace nw {

class TreeBehaviour : public Component {
  public:
    TreeBehaviour() = default;
    TreeBehaviour(const TreeBehaviour&) = default;

  protected:
    void Start() override;
};

}  // namespace nw
