#pragma once
// The eggs of the current level: a pool of four egg objects placed at every try, the HUD row
// of egg icons, pick-up and swap, the delivery order and its octave of notes, eggs lost in
// water, and the end of a try once every egg is delivered or lost.

#include <memory>
#include <vector>

#include "platform/core/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace nw {

class Bird;
class Board;
class EggBehaviour;
class Image;
class ItemTemplates;
class Material;
class MeshRenderer;
class Sprite;

class EggManager : public Component {
  public:
    static constexpr int kNoEgg = 99;

    EggManager() = default;
    EggManager(const EggManager&) = default;

    // References.
    Ref<Board> gm;
    Ref<Bird> pc;
    Ref<ItemTemplates> ed;
    Ref<GameObject> gridHandle;
    Ref<GameObject> eggsHandle;
    Ref<GameObject> uiEggHandle;

    // Pool.
    int maxEggCount = 4;
    const Template* eggTemplate = nullptr;
    std::vector<Ref<GameObject>> eggs;
    std::vector<Ref<EggBehaviour>> eggBe;
    std::vector<Ref<MeshRenderer>> eggRenderer;
    std::vector<Ref<Image>> uiEggs;
    Ref<GameObject> droppedEgg;

    // Looks and sounds.
    std::vector<std::shared_ptr<Material>> eggMaterials;
    std::vector<Color> eggColors;
    std::vector<std::shared_ptr<const Sprite>> uiEggSprites;
    std::vector<AudioClip> eggOctave;

    // Try counters.
    int eggsInLevel = 0;
    int eggsLost = 0;
    int collectedEggCount = 0;
    int collectedInOrder = 0;
    bool savedInOrder = true;
    int heldEggID = 0;
    int eggOctIndex = 0;
    Co failedTryCo;  // the level end of a failed try, while its message shows

    // Carried with the record, read by nothing.
    int eggToEdit = 0;
    int defaultEggMaterial_ID = 2;
    Ref<GameObject> hiddenEgg;
    AudioClip raceOne;
    AudioClip raceTwo;

    void CreateEggPool();
    void ResetEggPositions();
    Routine EggFlash();
    void EggCollisions(int x, int y);
    void InOrderOctave(bool target);
    void EggSplashDetection();
    void EggLost(int i);
    void LastEggCheck();
    int EggLogCollisionCheck(int x, int y) const;

  protected:
    void Awake() override;

  private:
    // The egg in slot i is on the board: its object active, neither delivered nor lost.
    bool InPlay(int i) const;
    bool InPlayOn(int i, int x, int y) const;
    int SlotCount() const;  // the slots every egg loop walks: the pool's, never more
    void PickUp(int i);
    void Swap(int i);
    void DropOnPreviousTile(int h);
    void PlayNote(int note);
};

}  // namespace nw
