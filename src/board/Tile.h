#pragma once
// A marker on tiles: whether a log lies on it. Set false before the first frame; nothing else
// reads or writes it.

#include "platform/core/Component.h"

namespace nw {

class Tile : public Component {
  public:
    Tile() = default;
    Tile(const Tile&) = default;

    bool log = false;

  protected:
    void Start() override;
};

}  // namespace nw
