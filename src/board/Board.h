#pragma once
// The board in play as its pieces (eggs, items, boulders, logs, tiles, pads) see it: the grid
// and its tiles, the shared waits and sounds, and the few things a piece asks of the game above
// it. GameManager is the one Board of a scene; the pieces find it as a Board, so the board layer
// never includes the game's flow.

#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/core/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class Animator;
class AudioSource;
class Image;
class TileBehaviour;

// A 10 x 10 board array indexed [x][y].
template <class T>
using BoardArray = std::vector<std::vector<T>>;

class Board : public Component {
  public:
    Board() = default;
    Board(const Board&) = default;

    // --- Tuning values (the scene may set others) ---
    int spacing = 16;
    int gridSize = 10;
    int moveSpeed = 10;

    // --- Shared waits, made once ---
    const WaitForSeconds halfSecondDelay{0.5f};
    const WaitForEndOfFrame waitForUpdate{};

    Ref<GameObject> gridHandle;
    // One level in play and one current level for the whole program, as the design has it;
    // kept per manager here so that several headless games can run side by side in tests.
    LevelData levelData;

    // --- Board ---
    BoardArray<Ref<GameObject>> tiles;
    BoardArray<Ref<TileBehaviour>> tileBe;
    BoardArray<std::string> tagMap;
    Ref<Animator> targetAnimator;

    // --- Sound ---
    Ref<AudioSource> boomBox;
    AudioClip jump, dash, seedPop, lostHalo, gotHalo, peck, dead, bonus, pickup, plop, timber, dip,
        reset, rotate, beep, timer;

    // --- What a piece asks of the game (GameManager answers) ---
    // The column x as the board shows it: mirrored when the level is played mirrored.
    virtual int FlipX(int x) const = 0;
    // A ripple of the given size on the water at (x, y).
    virtual void Ripple(int x, int y, float size) = 0;
    // The tile under the bird went under: the bird dies and the try ends.
    virtual void PlayerDead() = 0;
    // The last egg is delivered or lost: the try ends, with level end message `messageNumber`.
    virtual Routine LevelEnded(int messageNumber) = 0;
    // The try timer: shown full while the eggs flash, and held or run on.
    virtual void PopTimerOnReset() = 0;
    virtual void PauseTimer() = 0;
    virtual void RunTimer() = 0;
    // The bird takes no input (the try's end is showing).
    virtual void PausePlay() = 0;

    // --- The HUD, as a piece changes it ---
    virtual void UpdateSeedsText(int seeds) = 0;
    virtual Routine PopUiImage(Ref<Image> popThis) = 0;
    Ref<Image> uiCrownImage;
    bool infiniteSeeds = false;  // a crown is on: unlimited seeds
};

}  // namespace nw
