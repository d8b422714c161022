#pragma once
// A surface look the renderer knows by name, with a base colour. Renderers share materials:
// changing one changes every renderer that uses it.
//
// The kind picks the renderer's treatment: Opaque is the plain lit surface (a colour whose alpha
// is below 1 is still blended, drawn after the solid ones); Water moves gently over time and
// shimmers.

#include <string>
#include <utility>

#include "platform/core/Color.h"

namespace nw {

enum class MaterialKind { Opaque, Water };

class Material {
  public:
    explicit Material(std::string name, Color color = Color::White(),
                      MaterialKind kind = MaterialKind::Opaque)
        : name_(std::move(name)), color_(color), kind_(kind) {}

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    MaterialKind kind() const { return kind_; }
    void SetKind(MaterialKind kind) { kind_ = kind; }

  private:
    std::string name_;
    Color color_;
    MaterialKind kind_;
};

}  // namespace nw
