#pragma once
// The bird: reads the input actions, turns the camera, steps and dashes across the board, acts
// on the tile it lands on, scores the try and runs the seed economy. Fields in declaration
// order; those the board's pieces read are the Bird's (board/Bird.h).

#include <string>

#include <glm/vec3.hpp>

#include "board/Bird.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class Animator;
class BoulderManager;
class EggManager;
class DemoInput;
class Game;
class ItemManager;
class MeshRenderer;
class TileBehaviour;

class PlayerController : public Bird {
  public:
    PlayerController() = default;
    PlayerController(const PlayerController&) = default;

    int startX = 4;
    int startY = 4;
    int oldSeedCount = 0;
    bool playerDead = false;
    bool moving = false;
    int bonusCounter = 0;
    Ref<Game> gm;
    Ref<GameObject> playerEgg;
    Ref<GameObject> playerWings;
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
    void UseSeed() override;
    // A new try: the step, the dash and the camera turn under way end at once; a stopped turn
    // leaves the camera at the yaw it was turning to.
    void StopMovementRoutines();

    // Floor, scoring, accessories.
    void FloorCollisionCheck(int tileX, int tileY);
    void Peck() override;
    void PlayerHasEgg(bool toggle) override;
    void ToggleTinyCrownOfLegend();
    void TakeOffCrown() override;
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
    Ref<DemoInput> demo;  // the "Show me" demo, whose presses the bird takes while it runs
    Ref<BoulderManager> bm;
    Co rotCamCo;
    Co moveCo;
    Co dashCo;
    float camRotSpeed = 10.0f;
};

}  // namespace nw
