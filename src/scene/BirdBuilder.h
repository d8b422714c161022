#pragma once
// The bird: its controller and animator on the root, which the game moves from cell to cell;
// the model (child 0, the bird's facing) with the body its clips move; wings, the carried egg
// and its look-alike, and the accessories (halo and crown) with an animator of their own.

namespace nw {

class GameManager;
class GameObject;
class NodeMaker;
class PlayerController;
class Scene;
class SceneAssets;

class BirdBuilder {
  public:
    static PlayerController& Build(Scene& scene, const SceneAssets& assets, GameManager& gm,
                                   GameObject& gridHandle);

  private:
    static void Looks(NodeMaker& make, GameObject& body);
    static GameObject& Wings(NodeMaker& make, GameObject& body);
    static GameObject& CarriedEgg(NodeMaker& make, GameObject& body, const char* name, float height,
                                  float back);
    static GameObject& Accessories(NodeMaker& make, GameObject& body);
};

}  // namespace nw
