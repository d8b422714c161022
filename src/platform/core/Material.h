#pragma once
// A surface look the renderer knows by name, with a base colour. Renderers share materials:
// changing one changes every renderer that uses it.

#include <string>
#include <utility>

#include "platform/core/Color.h"

namespace nw {

class Material {
  public:
    explicit Material(std::string name, Color color = Color::White())
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

  private:
    std::string name_;
    Color color_;
};

}  // namespace nw
