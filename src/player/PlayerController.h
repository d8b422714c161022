#pragma once
// The bird: reads the input actions, turns the camera, steps and dashes across the board, acts
// on the tile it lands on, scores the try and runs the seed economy. Fields in declaration
// order.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class Animator;
class BoulderManager;
class EggManager;
class GameManager;
class ItemManager;
class MeshRenderer;
class TileBehaviour;
class UiManager;

class PlayerController : public Component {
  public:
    PlayerController() = default;
    PlayerController(const PlayerController&) = default;

    int startX = 4;
    int startY = 4;
    int x = 4;
    int y = 4;
    int oldX = 4;
    int oldY = 4;
    int oldSeedCount = 0;
    bool playerDead = false;
    bool moving = false;
    bool movingParts = false;
    bool hasEgg = false;
    bool movingOnXAxis = false;
    bool inside = false;
    int bonusCounter = 0;
    int itemsCounter = 0;
    int seeds = 0;
    Ref<GameManager> gm;
    Ref<GameObject> playerModelTrans;
    Ref<Animator> animator;
    Ref<Animator> accessAnimator;
    Ref<GameObject> playerEgg;
    Ref<GameObject> playerWings;
    Ref<MeshRenderer> playerEggRenderer;
    Ref<MeshRenderer> playerFakeEggRenderer;
    Ref<GameObject> gridOrigin;
    Co nextLevelCo;
    int inputRotationIndex = 0;
    float camRotation = 315.0f;
    float camRotStep = 90.0f;
    int gamepadPlayer = 0;

    // Input and camera.
    void RotateCamLeft();
    Routine RotateCamera(float targetAngle);

    // Movement.
    void CheckDashTargetTile();
    void UseSeed();
    // A new try: the step, the dash and the camera turn under way end at once; a stopped turn
    // leaves the camera at the yaw it was turning to.
    void StopMovementRoutines();

    // Floor, scoring, accessories.
    void FloorCollisionCheck(int tileX, int tileY);
    void Peck();
    void PlayerHasEgg(bool toggle);
    void ToggleTinyCrownOfLegend();
    // The crown off, quietly: its unlimited seeds and the seeds it put aside go with it.
    void TakeOffCrown();
    // Animation entry points.
    void PlaceDroppedEgg();
    void DeathSound();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void GetInput();
    void StepAttempt();
    void WASD(int i);
    void RotateCamRight();
    void StartCameraTurn();
    void MovingOrDashing();
    Routine MovePlayer();
    Routine DashPlayer();
    void VisitGrass(TileBehaviour& grass);
    void DeliverEgg();
    void ScoreCalc();
    void SwitchPlayerEggTextures();
    float StepFraction() const;
    glm::vec3 TilePosition(int tileX, int tileY) const;
    // The board tile at (tileX, tileY), or null off the board.
    GameObject* Tile(int tileX, int tileY) const;

    int midDashX = 4;
    int midDashY = 4;
    int dashX = 4;
    int dashY = 4;
    bool dashing = false;
    bool canPeck = false;
    bool pecking = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 targetPos{0.0f};
    Ref<EggManager> em;
    Ref<ItemManager> im;
    Ref<UiManager> um;
    Ref<BoulderManager> bm;
    Co rotCamCo;
    Co moveCo;
    Co dashCo;
    float camRotSpeed = 10.0f;
};

}  // namespace nw
