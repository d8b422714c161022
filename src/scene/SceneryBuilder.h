#pragma once
// The pond and what lives around it: the floor whose material each level chooses, the banks,
// trees, a blinking frog and a chirping songbird.

#include <glm/vec3.hpp>

namespace nw {

class GameObject;
class NodeMaker;
class Scene;
class SceneAssets;

class SceneryBuilder {
  public:
    // Makes the floor (returned) and the scenery around the pond.
    static GameObject& Build(Scene& scene, const SceneAssets& assets);

  private:
    static GameObject& Floor(Scene& scene, const SceneAssets& assets);
    static void Banks(NodeMaker& make, GameObject& scenery);
    static void Tree(NodeMaker& make, GameObject& scenery, const glm::vec3& position, float size);
    static void Frog(NodeMaker& make, GameObject& scenery, const SceneAssets& assets,
                     const glm::vec3& position);
    static void Songbird(NodeMaker& make, GameObject& scenery, const SceneAssets& assets,
                         const glm::vec3& position);
};

}  // namespace nw
