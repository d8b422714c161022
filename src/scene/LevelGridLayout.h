#pragma once
// Lays the level buttons of the level-select panel out in a grid. The panel's first children
// are its own fixed parts; the buttons the game appends after them are placed row by row.

#include <cstddef>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace nw {

class LevelGridLayout : public Component {
  public:
    LevelGridLayout() = default;
    LevelGridLayout(std::size_t firstChild, int columns, glm::vec2 origin, glm::vec2 step)
        : firstChild_(firstChild), columns_(columns), origin_(origin), step_(step) {}
    LevelGridLayout(const LevelGridLayout&) = default;

  protected:
    void OnEnable() override { Arrange(); }
    // Buttons come and go while the panel shows (an erase rebuilds them).
    void Update() override { Arrange(); }

  private:
    void Arrange();

    std::size_t firstChild_ = 0;
    int columns_ = 1;
    glm::vec2 origin_{0.0f, 0.0f};
    glm::vec2 step_{0.0f, 0.0f};
};

}  // namespace nw
