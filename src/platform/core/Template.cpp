/*
 * Grows a template's object tree, each new object being handed to its parent as a child.
 */
#include "platform/core/Template.h"

namespace nw {

GameObject& Template::AddChild(std::string name, GameObject* parent) {
    GameObject& under = parent ? *parent : *root_;
    assert(!under.scene() && "a template's objects belong to no scene");
    return under.AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

}  // namespace nw
