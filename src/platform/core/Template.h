#pragma once
// An object template: a tree of objects with components that belongs to no scene. Its
// components receive no hooks; Scene::Instantiate clones the tree into the scene, and every
// clone gets Awake (and OnEnable when active). Components keep only plain settings in a
// template and find their objects and components in Awake, so a clone never points into the
// template.

#include <memory>
#include <string>

#include "platform/core/GameObject.h"

namespace nw {

class Template {
  public:
    explicit Template(std::string name) : root_(std::make_unique<GameObject>(std::move(name))) {}

    GameObject& root() { return *root_; }
    const GameObject& root() const { return *root_; }

    // Adds a child under `parent` (the root when null) while the template is being built.
    GameObject& AddChild(std::string name, GameObject* parent = nullptr);

  private:
    std::unique_ptr<GameObject> root_;
};

}  // namespace nw
