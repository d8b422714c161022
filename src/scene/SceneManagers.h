#pragma once
// The six managers on the scene's main object, handed to the builders that wire their
// scene-supplied fields.

namespace nw {

class BoulderManager;
class EditorManager;
class EggManager;
class GameManager;
class ItemManager;
class UiManager;

struct SceneManagers {
    GameManager& gm;
    UiManager& um;
    EggManager& em;
    ItemManager& im;
    EditorManager& ed;
    BoulderManager& bm;
};

}  // namespace nw
