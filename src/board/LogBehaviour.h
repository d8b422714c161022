#pragma once
// A standing log: bumped without a seed it wobbles; with one it falls the way the bird faces
// and lies across the next `height` tiles as a walkway, crushing eggs in its path.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Animator;
class Bird;
class Board;
class EggManager;

class LogBehaviour : public Component {
  public:
    LogBehaviour() = default;
    explicit LogBehaviour(int logHeight) : height(logHeight) {}
    LogBehaviour(const LogBehaviour&) = default;

    int height = 1;
    int x = 0;
    int y = 0;
    bool fallen = false;
    bool hitByPlayer = false;
    Ref<Animator> animator;
    Ref<GameObject> basePivot;
    Ref<GameObject> modelPivot;
    std::vector<int> eggSplatList;
    Ref<Board> gm;
    Ref<Bird> pc;
    Ref<EggManager> em;

    void LogHitByPlayer();
    void SetLogDirection();
    void Timber();
    // Animation entry points of the fall clip.
    void LogSplatsEggs();
    void AllowPlayerToMove();

  protected:
    void Awake() override;

  private:
    // The yaw the log falls along: its base pivot's, turned by SetLogDirection.
    float FallYaw() const;
    // Whether the whole path of `height` tiles can take the log; lists the eggs in it.
    bool PathIsClear();
    void LieAcrossPath();
};

}  // namespace nw
