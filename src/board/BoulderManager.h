#pragma once
// The boulders of the current board: pushed for a seed, crushing eggs, sinking in water, and
// back on their starting tiles at every try.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "rules/Tag.h"

namespace nw {

class Bird;
class Board;
class BoulderBehaviour;
class EggManager;

class BoulderManager : public Component {
  public:
    BoulderManager() = default;
    BoulderManager(const BoulderManager&) = default;

    const Template* boulderModel = nullptr;
    std::vector<Ref<BoulderBehaviour>> boulderBeList;  // index = boulderNumber
    bool canMoveBoulder = false;
    Ref<Board> gm;
    Ref<EggManager> em;
    Ref<Bird> pc;

    void ClearBoulderList();
    void ChangeTagsUnderBoulders();
    void ResetBoulderPositions();
    void BoulderCollisions(int x, int y);
    Routine MoveBoulder(int boulderNumber, glm::vec3 startPos, glm::vec3 targetPos);
    void BoulderSplashDetection(int x, int y);

  protected:
    void Awake() override;

  private:
    // Index in boulderBeList of the first standing boulder on (x, y), or -1.
    int StandingBoulderAt(int x, int y) const;
    void Push(int boulderNumber, rules::Tag beyond);
    void StopSlides();
    GameObject* TileAt(int x, int y) const;

    std::vector<Co> slides_;  // running MoveBoulder routines, stopped by a reset
};

}  // namespace nw
