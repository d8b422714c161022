#pragma once
// A picture for UI images, known to the renderer by name.

#include <string>
#include <utility>

namespace nw {

class Sprite {
  public:
    explicit Sprite(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

}  // namespace nw
