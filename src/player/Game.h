#pragma once
// The game as the bird sees it: the board (a Game is a Board), the state of the try it plays
// (the play-state flags, the timer, the score), the progress record, the coins, and the few game
// operations the bird's presses and landings call. GameManager is the scene's one Game; the bird
// reaches it as a Game, so the player layer never includes the game's flow or its menus.

#include "board/Board.h"
#include "platform/core/Ref.h"
#include "progress/PlayerData.h"

namespace nw {

class GameManager;

// A flag of the play state: read anywhere as a bool, changed only through GameManager's play-state
// operations, so that every change of it has a name.
class PlayFlag {
  public:
    PlayFlag() = default;
    PlayFlag(const PlayFlag&) = default;
    operator bool() const { return on_; }

  private:
    friend class GameManager;
    PlayFlag& operator=(const PlayFlag&) = default;
    PlayFlag& operator=(bool on) {
        on_ = on;
        return *this;
    }
    bool on_ = false;
};

class Game : public Board {
  public:
    Game() = default;
    Game(const Game&) = default;

    int universalTimer = 30;  // seconds of a try
    Ref<GameObject> camHandle;

    // --- Progress and level ---
    PlayerData playerData;
    int curLevelNum = 0;

    // --- Play-state flags and counters ---
    PlayFlag inGame;    // a level is being played (not the title screen)
    PlayFlag playing;   // the bird takes input
    PlayFlag menuOpen;  // a menu shows over play
    bool postResetDelay = false;
    PlayFlag timing;  // the try timer runs
    float timerTime = 0.0f;
    float percent = 0.0f;
    float percentStep = 0.0f;
    int bonusSeeds = 0;

    // --- What the bird asks of the game (GameManager answers) ---
    virtual int Coins() const = 0;
    virtual void SetCoins(int value) = 0;
    // A new try of the level (the A press pays a coin for it).
    virtual void ResetLevel() = 0;
    // A death or the try's end: no input, no timer.
    virtual void EndTry() = 0;
    // The grass under the bird starts to sink (the bird has eaten its seed).
    virtual void StartSinkTile() = 0;
    // The splash where a dash sets off.
    virtual void Boom() = 0;
    virtual void UpdatePercentText(int percentToShow) = 0;
    // The bird's Start and Back presses open these menus.
    virtual void ShowSettingsMenu() = 0;
    virtual void ShowLevelSelectMenu() = 0;
};

}  // namespace nw
