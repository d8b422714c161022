/*
 * Builds the animation controllers for the bird and its accessories, the animated tiles, the eggs,
 * the water effects and the creatures that blink or chirp. The constructor makes each controller
 * once. A Make method adds states with their clips, declares triggers and flags, wires transitions
 * between the state numbers and builds the result. Clips carry named events as well as poses, so
 * their clocks also drive changes on the board. For the pad, log and boulder the event times come
 * from Timings.h while the pose keys are written here, and the two have to be kept in step.
 */
#include "scene/AnimationLibrary.h"

#include <initializer_list>
#include <string>

#include <glm/vec3.hpp>

#include "rules/Timings.h"
#include "scene/ClipBuilder.h"
#include "scene/ControllerBuilder.h"
#include "scene/SceneTuning.h"

namespace nw {

namespace {

constexpr float kC = tuning::kCellCentre;
const glm::vec3 kNoTurn{0.0f};
const glm::vec3 kOne{1.0f};

// Only the height varies: AtCentre(-5.0f) is the spot five units below AtCentre(0.0f), in the
// middle of the cell in x and z.
glm::vec3 AtCentre(float height) {
    return {kC, height, kC};
}

// The bird's nodes, from its root (see BirdBuilder).
const char* const kBody = "Model/Body";
// The wings and both eggs hang under Model/Body, so a move, turn or scale of the body carries them
// along; their own tracks are relative to it.
const char* const kLeftWing = "Model/Body/Wings/LeftWing";
const char* const kRightWing = "Model/Body/Wings/RightWing";
const char* const kEgg = "Model/Body/Egg";
const char* const kFakeEgg = "Model/Body/FakeEgg";

// A bird at rest, with or without the egg on its back.
std::shared_ptr<const AnimationClip> BirdRest(std::string name, bool withEgg) {
    // Besides the bob, this restates what the other bird clips alter: the death's roll and
    // shrinking, the cheer's wing angles, the growing egg's scale and the tossed egg's visibility.
    // Without these holds a bird could come to rest tilted or with a wing raised. A new bird clip
    // that touches another property needs a matching hold here.
    return ClipBuilder(std::move(name), 2.0f)
        .Loop()
        .Move(kBody, {{0.0f, glm::vec3(0.0f)}, {1.0f, {0.0f, 0.4f, 0.0f}}, {2.0f, glm::vec3(0.0f)}})
        .HoldAngles(kBody, kNoTurn)
        .HoldScale(kBody, kOne)
        .HoldAngles(kLeftWing, kNoTurn)
        .HoldAngles(kRightWing, kNoTurn)
        .HoldScale(kEgg, kOne)
        .Show(kEgg, {{0.0f, withEgg}})
        .Show(kFakeEgg, {{0.0f, false}})
        .Build();
}

}  // namespace

// None of the Make methods reads a member, so the order in which the members are initialised does
// not matter.
AnimationLibrary::AnimationLibrary()
    : bird_(MakeBird()),
      accessories_(MakeAccessories()),
      grass_(MakeGrass()),
      pad_(MakePad()),
      nest_(MakeNest()),
      log_(MakeLog()),
      boulder_(MakeBoulder()),
      egg_(MakeEgg()),
      ripple_(MakeRipple()),
      splash_(MakeSplash()),
      blinker_(MakeBlinker()),
      chirper_(MakeChirper()) {}

// The bird: idle, picking an egg up and carrying it, tossing a swapped egg back, pecking,
// dying and cheering at the end of a level. Death and the cheer hold their last pose until a
// reset plays "Player_idle".
AnimationLibrary::Controller AnimationLibrary::MakeBird() {
    ControllerBuilder b;
    // State hands back a number that the transitions below use to name the state, so the states
    // are added before the wiring.
    const int idle = b.State("Player_idle", BirdRest("Player_idle", false));
    // The event shares time 0 with the egg's first showing, while the egg is still at 0.3 of its
    // size; it is full size at 0.2 s, the clip's end, which matches the scale Player_carry holds.
    const int takeEgg =
        b.State("Player_hasEgg", ClipBuilder("Player_hasEgg", 0.2f)
                                     .Event(0.0f, "SwitchPlayerEggTextures")
                                     .Show(kEgg, {{0.0f, true}})
                                     .Scale(kEgg, {{0.0f, glm::vec3(0.3f)}, {0.2f, kOne}})
                                     .Build());
    const int carry = b.State("Player_carry", BirdRest("Player_carry", true));
    // Two eggs are in view: the one on the back stays shown while the fake one flies from height 7
    // up to 13 and down to 0, going from z -1 to -16. The fake egg vanishes at 0.15 s, the same
    // instant PlaceDroppedEgg is sent, so the flying egg gives way to the placed one. Change the
    // event, the hiding key and the last flight key together.
    const int toss =
        b.State("Player_toss",
                ClipBuilder("Player_toss", 0.3f)
                    .Event(0.15f, "PlaceDroppedEgg")
                    .Show(kEgg, {{0.0f, true}})
                    .Show(kFakeEgg, {{0.0f, true}, {0.15f, false}})
                    .Move(kFakeEgg, {{0.0f, {0.0f, 7.0f, -1.0f}},
                                     {0.075f, {0.0f, 13.0f, -8.0f}},
                                     {0.15f, {0.0f, 0.0f, -16.0f}}})
                    .Turn(kBody, {{0.0f, kNoTurn}, {0.1f, {-15.0f, 0.0f, 0.0f}}, {0.3f, kNoTurn}})
                    .Build());
    // The body pitches to 35 degrees at 0.12 s and is level again at the end. The clip sends no
    // event, so nothing on the board hangs on its timing.
    const int peck =
        b.State("Player_peck",
                ClipBuilder("Player_peck", 0.3f)
                    .Turn(kBody, {{0.0f, kNoTurn}, {0.12f, {35.0f, 0.0f, 0.0f}}, {0.3f, kNoTurn}})
                    .Build());
    // The body lifts 2 units by 0.2 s, then sinks to -10 at 1 s, while the roll to 90 degrees is
    // already complete at 0.5 s. The clip does not loop, and no transition below leaves this
    // state.
    const int dead =
        b.State("Player_dead", ClipBuilder("Player_dead", 1.0f)
                                   .Event(0.0f, "DeathSound")
                                   .Move(kBody, {{0.0f, glm::vec3(0.0f)},
                                                 {0.2f, {0.0f, 2.0f, 0.0f}},
                                                 {1.0f, {0.0f, -10.0f, 0.0f}}})
                                   .Turn(kBody, {{0.0f, kNoTurn}, {0.5f, {0.0f, 0.0f, 90.0f}}})
                                   .Scale(kBody, {{0.0f, kOne}, {1.0f, glm::vec3(0.6f)}})
                                   .Build());
    // Two hops of 5 units, at their tops at 0.25 s and 0.75 s. The wings use the same key times
    // with opposite signs, -60 and 60 degrees, so they beat as mirror images with each hop.
    // Retiming one track means retiming all three.
    const int done = b.State("Player_done", ClipBuilder("Player_done", 1.0f)
                                                .Move(kBody, {{0.0f, glm::vec3(0.0f)},
                                                              {0.25f, {0.0f, 5.0f, 0.0f}},
                                                              {0.5f, glm::vec3(0.0f)},
                                                              {0.75f, {0.0f, 5.0f, 0.0f}},
                                                              {1.0f, glm::vec3(0.0f)}})
                                                .Turn(kLeftWing, {{0.0f, kNoTurn},
                                                                  {0.25f, {0.0f, 0.0f, -60.0f}},
                                                                  {0.5f, kNoTurn},
                                                                  {0.75f, {0.0f, 0.0f, -60.0f}},
                                                                  {1.0f, kNoTurn}})
                                                .Turn(kRightWing, {{0.0f, kNoTurn},
                                                                   {0.25f, {0.0f, 0.0f, 60.0f}},
                                                                   {0.5f, kNoTurn},
                                                                   {0.75f, {0.0f, 0.0f, 60.0f}},
                                                                   {1.0f, kNoTurn}})
                                                .Build());
    // Carrying lasts, so HasEgg is a flag that transitions can test both ways; the other four mark
    // single moments and are triggers.
    b.Trigger("Dead").Trigger("Toss").Trigger("Peck").Trigger("Done").Flag("HasEgg");
    b.OnTriggerFromAny("Dead", dead, false);
    // A dead or cheering bird neither pecks, tosses nor cheers again until the reset.
    for (const int alive : {idle, takeEgg, carry, toss, peck}) {
        b.OnTrigger(alive, "Done", done);
        b.OnTrigger(alive, "Toss", toss);
        b.OnTrigger(alive, "Peck", peck);
    }
    // Only idle answers the flag being set and only carry answers it being cleared. In the brief
    // states a change of HasEgg does not cut the clip short; it is read at the clip's end, below.
    b.OnFlag(idle, "HasEgg", true, takeEgg);
    b.OnFlag(carry, "HasEgg", false, idle);
    for (const int brief : {takeEgg, toss, peck}) {
        // The plain exit has no condition and is the fallback, so it stands second. A toss that
        // ends with HasEgg set goes to carry; one that ends with it cleared goes to idle.
        b.AtEndIf(brief, "HasEgg", true, carry);
        b.AtEnd(brief, idle);
    }
    return b.Default(idle).Build();
}

// The halo shows while the bird has seeds, the crown while it wears the crown.
AnimationLibrary::Controller AnimationLibrary::MakeAccessories() {
    ControllerBuilder b;
    // Each of the three clips sets both Halo and Crown, so no state leaves the other's ornament
    // showing.
    const int none = b.State("Accessories_none", ClipBuilder("Accessories_none", 1.0f)
                                                     .Loop()
                                                     .Show("Halo", {{0.0f, false}})
                                                     .Show("Crown", {{0.0f, false}})
                                                     .Build());
    // The turn runs from 0 to 360 degrees over the loop, so its last pose looks the same as its
    // first and the seam does not show.
    const int halo = b.State("Accessories_halo",
                             ClipBuilder("Accessories_halo", 2.0f)
                                 .Loop()
                                 .Show("Halo", {{0.0f, true}})
                                 .Show("Crown", {{0.0f, false}})
                                 .Turn("Halo", {{0.0f, kNoTurn}, {2.0f, {0.0f, 360.0f, 0.0f}}})
                                 .Build());
    const int crown = b.State("Accessories_crown", ClipBuilder("Accessories_crown", 2.0f)
                                                       .Loop()
                                                       .Show("Halo", {{0.0f, false}})
                                                       .Show("Crown", {{0.0f, true}})
                                                       .Move("Crown", {{0.0f, {0.0f, 9.0f, 1.5f}},
                                                                       {1.0f, {0.0f, 9.6f, 1.5f}},
                                                                       {2.0f, {0.0f, 9.0f, 1.5f}}})
                                                       .Build());
    b.Flag("halo").Flag("crown");
    // The three conditions exclude each other and cover every pair of flag values. The crown
    // decides first: with both flags set the crown shows, and the halo is seen only while the
    // crown flag is clear. Keep them exclusive, or two states would compete from any state.
    b.WhenFromAny({{"crown", true}}, crown);
    b.WhenFromAny({{"crown", false}, {"halo", true}}, halo);
    b.WhenFromAny({{"crown", false}, {"halo", false}}, none);
    return b.Default(none).Build();
}

// A grass tile's seed: hidden, popping up, then showing until "Seed_idle" is played.
AnimationLibrary::Controller AnimationLibrary::MakeGrass() {
    ControllerBuilder b;
    const int idle = b.State(
        "Seed_idle", ClipBuilder("Seed_idle", 1.0f).Loop().Show("Seed", {{0.0f, false}}).Build());
    // The seed shoots up to height 9 at 1.3 times its size by 0.15 s, then settles at height 5 and
    // full size. Those last values are the ones Seed_shown starts from, so the change of state
    // makes no jump.
    const int popup = b.State(
        "Seed_popup",
        ClipBuilder("Seed_popup", 0.3f)
            .Event(0.1f, "SeedRippple")
            .Show("Seed", {{0.0f, true}})
            .Move("Seed", {{0.0f, AtCentre(0.0f)}, {0.15f, AtCentre(9.0f)}, {0.3f, AtCentre(5.0f)}})
            .Scale("Seed", {{0.0f, glm::vec3(0.3f)}, {0.15f, glm::vec3(1.3f)}, {0.3f, kOne}})
            .Build());
    const int shown = b.State(
        "Seed_shown",
        ClipBuilder("Seed_shown", 1.6f)
            .Loop()
            .Show("Seed", {{0.0f, true}})
            .HoldScale("Seed", kOne)
            .Move("Seed", {{0.0f, AtCentre(5.0f)}, {0.8f, AtCentre(6.0f)}, {1.6f, AtCentre(5.0f)}})
            .Turn("Seed", {{0.0f, kNoTurn}, {1.6f, {0.0f, 360.0f, 0.0f}}})
            .Build());
    b.Trigger("Popup");
    b.OnTriggerFromAny("Popup", popup, true);
    // The wiring goes one way, from popup to shown; no transition here hides the seed again.
    b.AtEnd(popup, shown);
    return b.Default(idle).Build();
}

// A lily pad bobs on the water; "Dip" takes it under and brings it back up.
AnimationLibrary::Controller AnimationLibrary::MakePad() {
    ControllerBuilder b;
    const int idle = b.State(
        "Pad_idle",
        ClipBuilder("Pad_idle", 3.0f)
            .Loop()
            .Move("Pad", {{0.0f, AtCentre(0.0f)}, {1.5f, AtCentre(0.3f)}, {3.0f, AtCentre(0.0f)}})
            .Turn("Pad", {{0.0f, kNoTurn}, {1.5f, {0.0f, 6.0f, 0.0f}}, {3.0f, kNoTurn}})
            .Build());
    // The tags follow the motion: the pad reaches -5 at 0.5 s, when TagWater is sent, stays there
    // until 1.1 s, and is back at 0 at 1.5 s, when TagPad is sent. PadRipple comes just after the
    // pad is under, at 0.55 s. The move keys are plain numbers, so a change to kPadTagWater or
    // kPadTagPad has to be repeated in them, or the pad would look solid while its tile is water.
    const int dip = b.State("Pad_dip", ClipBuilder("Pad_dip", rules::kPadDipLength)
                                           .Event(rules::kPadDipSound, "DipSound")
                                           .Event(rules::kPadTagWater, "TagWater")
                                           .Event(rules::kPadRipple, "PadRipple")
                                           .Event(rules::kPadTagPad, "TagPad")
                                           .Move("Pad", {{0.0f, AtCentre(0.0f)},
                                                         {0.2f, AtCentre(-1.5f)},
                                                         {0.5f, AtCentre(-5.0f)},
                                                         {1.1f, AtCentre(-5.0f)},
                                                         {1.5f, AtCentre(0.0f)}})
                                           .HoldAngles("Pad", kNoTurn)
                                           .Build());
    b.Trigger("Dip");
    // Dip is wired from idle alone, so a dip under way runs to its end instead of starting over
    // and pushing TagPad back.
    b.OnTrigger(idle, "Dip", dip);
    b.AtEnd(dip, idle);
    return b.Default(idle).Build();
}

// The nest glows while the bird carries an egg.
AnimationLibrary::Controller AnimationLibrary::MakeNest() {
    ControllerBuilder b;
    const int idle = b.State(
        "Nest_idle", ClipBuilder("Nest_idle", 1.0f).Loop().Show("Glow", {{0.0f, false}}).Build());
    // The glow swells from 12 to 14.5 and back in x and z only; its height stays at 1, so it
    // remains flat. Nest_idle needs no scale of its own because the glow is hidden there.
    const int ready = b.State("Nest_ready", ClipBuilder("Nest_ready", 1.2f)
                                                .Loop()
                                                .Show("Glow", {{0.0f, true}})
                                                .Scale("Glow", {{0.0f, {12.0f, 1.0f, 12.0f}},
                                                                {0.6f, {14.5f, 1.0f, 14.5f}},
                                                                {1.2f, {12.0f, 1.0f, 12.0f}}})
                                                .Build());
    b.Flag("Ready");
    // The two transitions mirror each other, so the glow follows the flag both ways.
    b.OnFlag(idle, "Ready", true, ready);
    b.OnFlag(ready, "Ready", false, idle);
    return b.Default(idle).Build();
}

// A standing log wobbles when bumped and falls along its pivots when felled. The pivots face
// the bird before either starts, so a pitch of the fall node tips the log the bird's way.
AnimationLibrary::Controller AnimationLibrary::MakeLog() {
    // All four log clips turn this one node and nothing else. The clips hold no direction: the
    // same pitch serves for all of them.
    const char* const fall = "Ground/BasePivot/Fall";
    ControllerBuilder b;
    const int idle =
        b.State("Log_idle", ClipBuilder("Log_idle", 1.0f).Loop().HoldAngles(fall, kNoTurn).Build());
    // The log leans 10 degrees, rocks back past upright to -4 and settles. It sends no event, in
    // line with a blow that changes nothing on the board.
    const int bump = b.State("Log_bump", ClipBuilder("Log_bump", 0.3f)
                                             .Turn(fall, {{0.0f, kNoTurn},
                                                          {0.1f, {10.0f, 0.0f, 0.0f}},
                                                          {0.2f, {-4.0f, 0.0f, 0.0f}},
                                                          {0.3f, kNoTurn}})
                                             .Build());
    // The log first lies flat, at 90 degrees, at 0.4 s, the moment LogSplatsEggs is sent. It then
    // bounces to 84 and lies flat again at 0.5 s, when AllowPlayerToMove is sent, so the bird is
    // held through the bounce too. That last event falls exactly on the clip's end: shortening
    // kLogTimberLength alone would leave it beyond the clip. The angle keys do not follow the
    // constants by themselves.
    const int timber =
        b.State("Log_timber", ClipBuilder("Log_timber", rules::kLogTimberLength)
                                  .Event(rules::kLogSplatsEggs, "LogSplatsEggs")
                                  .Event(rules::kLogAllowPlayerToMove, "AllowPlayerToMove")
                                  .Turn(fall, {{0.0f, kNoTurn},
                                               {0.15f, {8.0f, 0.0f, 0.0f}},
                                               {0.28f, {35.0f, 0.0f, 0.0f}},
                                               {0.4f, {90.0f, 0.0f, 0.0f}},
                                               {0.45f, {84.0f, 0.0f, 0.0f}},
                                               {0.5f, {90.0f, 0.0f, 0.0f}}})
                                  .Build());
    // Holds the 90 degrees that the fall ends on, so the change from timber to fallen is not seen.
    const int fallen = b.State(
        "Log_fallen",
        ClipBuilder("Log_fallen", 1.0f).Loop().HoldAngles(fall, {90.0f, 0.0f, 0.0f}).Build());
    b.Trigger("bump").Flag("timber");
    // Only a standing log can be bumped or felled. A bump during a wobble starts the wobble again,
    // and setting the flag fells the log from the wobble as well as from rest; a falling or fallen
    // log has no transition for "bump".
    for (const int standing : {idle, bump}) {
        b.OnFlag(standing, "timber", true, timber);
        b.OnTrigger(standing, "bump", bump);
    }
    b.AtEnd(bump, idle);
    b.AtEnd(timber, fallen);
    // Clearing the flag stands the log up from either state, so a reset in the middle of a fall
    // does not have to wait for the log to land.
    b.OnFlag(timber, "timber", false, idle);
    b.OnFlag(fallen, "timber", false, idle);
    return b.Default(idle).Build();
}

// A boulder sinks out of sight; clearing "Sink" puts it back up.
AnimationLibrary::Controller AnimationLibrary::MakeBoulder() {
    ControllerBuilder b;
    // Shows the rock and restates its place and angles because sinking changes all three: after a
    // sink the rock is hidden, 16 units down and tilted.
    const int idle = b.State("Boulder_idle", ClipBuilder("Boulder_idle", 1.0f)
                                                 .Loop()
                                                 .Show("Rock", {{0.0f, true}})
                                                 .HoldPosition("Rock", AtCentre(0.0f))
                                                 .HoldAngles("Rock", kNoTurn)
                                                 .Build());
    // The rock is 12 units down at 0.6 s, when SetTagToWater is sent, and hidden at 0.8 s at a
    // depth of 16. The keys at 0.8 repeat the value of kBoulderSinkLength as a plain number, so a
    // new length has to be entered in the show, move and turn tracks as well.
    const int sink =
        b.State("Boulder_sink", ClipBuilder("Boulder_sink", rules::kBoulderSinkLength)
                                    .Event(rules::kBoulderSplash, "BoulderSplash")
                                    .Event(rules::kBoulderTagWater, "SetTagToWater")
                                    .Event(rules::kBoulderSplashTwo, "BoulderSplashTwo")
                                    .Show("Rock", {{0.0f, true}, {0.8f, false}})
                                    .Move("Rock", {{0.0f, AtCentre(0.0f)},
                                                   {0.1f, AtCentre(-3.0f)},
                                                   {0.6f, AtCentre(-12.0f)},
                                                   {0.8f, AtCentre(-16.0f)}})
                                    .Turn("Rock", {{0.0f, kNoTurn}, {0.8f, {25.0f, 0.0f, 10.0f}}})
                                    .Build());
    const int sunk = b.State("Boulder_sunk", ClipBuilder("Boulder_sunk", 1.0f)
                                                 .Loop()
                                                 .Show("Rock", {{0.0f, false}})
                                                 .HoldPosition("Rock", AtCentre(-16.0f))
                                                 .Build());
    b.Flag("Sink");
    b.OnFlag(idle, "Sink", true, sink);
    b.AtEnd(sink, sunk);
    // As with the log, clearing the flag works both during the motion and after it, so the rock
    // can come back before it has finished sinking.
    b.OnFlag(sink, "Sink", false, idle);
    b.OnFlag(sunk, "Sink", false, idle);
    return b.Default(idle).Build();
}

// An egg rocks gently and asks for a pulse every four seconds; a lost egg sinks for good.
AnimationLibrary::Controller AnimationLibrary::MakeEgg() {
    // Place and size are shared by the clips below, so that the rest, the pulse and the splash
    // start from the same pose. The pulse is a multiple of the size and follows it: at 1.25 times,
    // the height of 6.5 becomes 8.125.
    const glm::vec3 rest = AtCentre(3.5f);
    const glm::vec3 size{5.0f, 6.5f, 5.0f};
    ControllerBuilder b;
    // Beater sits at the end of the loop, not its start, so an egg rests a full round before it
    // first asks for a pulse. The event time and the last turn key both equal the clip's length
    // and change with it.
    const int idle =
        b.State("Egg_idle",
                ClipBuilder("Egg_idle", 4.0f)
                    .Loop()
                    .Event(4.0f, "Beater")
                    .Show("Shell", {{0.0f, true}})
                    .HoldPosition("Shell", rest)
                    .HoldScale("Shell", size)
                    .Turn("Shell", {{0.0f, kNoTurn}, {2.0f, {0.0f, 0.0f, 4.0f}}, {4.0f, kNoTurn}})
                    .Build());
    const int beat =
        b.State("Egg_beat", ClipBuilder("Egg_beat", 0.3f)
                                .Scale("Shell", {{0.0f, size}, {0.1f, size * 1.25f}, {0.3f, size}})
                                .Build());
    // The egg hops from 3.5 to 5 by 0.1 s, when SplashRipple is sent, then drops to -6 and is
    // hidden at 0.6 s. Egg_sunk keeps it hidden, so its position there no longer matters.
    const int splash =
        b.State("Egg_splash",
                ClipBuilder("Egg_splash", 0.6f)
                    .Event(0.1f, "SplashRipple")
                    .Show("Shell", {{0.0f, true}, {0.6f, false}})
                    .Move("Shell", {{0.0f, rest}, {0.1f, AtCentre(5.0f)}, {0.6f, AtCentre(-6.0f)}})
                    .Build());
    const int sunk = b.State(
        "Egg_sunk", ClipBuilder("Egg_sunk", 1.0f).Loop().Show("Shell", {{0.0f, false}}).Build());
    b.Trigger("Beat").Trigger("Splash");
    // A loss can interrupt a pulse as well as the rest. Beat, by contrast, is wired from idle and
    // beat alone, so a pulse asked for late cannot bring a splashing or sunk egg back.
    b.OnTriggerFromAny("Splash", splash, false);
    b.OnTrigger(idle, "Beat", beat);
    b.OnTrigger(beat, "Beat", beat);
    b.AtEnd(beat, idle);
    b.AtEnd(splash, sunk);
    return b.Default(idle).Build();
}

// A ring spreading over the water for the ripple's lifetime.
AnimationLibrary::Controller AnimationLibrary::MakeRipple() {
    ControllerBuilder b;
    // The single state needs no parameters or transitions, and the clip plays through once without
    // looping. The ring grows fivefold, from 3 to 15, and stays flat. A new lifetime means
    // changing both the clip's length and the last scale key.
    b.State("Ripple_spread",
            ClipBuilder("Ripple_spread", 1.4f)
                .HoldPosition("Ring", AtCentre(0.3f))
                .Scale("Ring", {{0.0f, {3.0f, 1.0f, 3.0f}}, {1.4f, {15.0f, 1.0f, 15.0f}}})
                .Build());
    return b.Build();
}

// The puff of water a dash throws up.
AnimationLibrary::Controller AnimationLibrary::MakeSplash() {
    ControllerBuilder b;
    // The puff widens from 2 to 10 while rising to height 5 by 0.2 s, then spreads on to 12 as it
    // flattens and drops back to 0. Like the ripple it is one state that plays once.
    b.State("Splash_burst", ClipBuilder("Splash_burst", 0.5f)
                                .Scale("Puff", {{0.0f, glm::vec3(2.0f)},
                                                {0.2f, {10.0f, 6.0f, 10.0f}},
                                                {0.5f, {12.0f, 1.0f, 12.0f}}})
                                .Move("Puff", {{0.0f, {0.0f, 2.0f, 0.0f}},
                                               {0.2f, {0.0f, 5.0f, 0.0f}},
                                               {0.5f, glm::vec3(0.0f)}})
                                .Build());
    return b.Build();
}

// A creature that blinks. The first state's clip calls Blinker once, which schedules the
// first blink; each blink's clip then schedules the next.
AnimationLibrary::Controller AnimationLibrary::MakeBlinker() {
    ControllerBuilder b;
    // A clip of zero length whose event sits at time 0: it starts the chain and passes straight on
    // to Eyes_open. No transition leads back here, so the chain is started only once.
    const int wake = b.State("Blink_wake", ClipBuilder("Blink_wake", 0.0f)
                                               .Event(0.0f, "Blinker")
                                               .Show("Eyelids", {{0.0f, false}})
                                               .Build());
    const int open =
        b.State("Eyes_open",
                ClipBuilder("Eyes_open", 1.0f).Loop().Show("Eyelids", {{0.0f, false}}).Build());
    // Blinker is sent at 0.2 s, as the eyelids are hidden again, so the wait for the next blink
    // begins after this one. Without this event the creature would blink once and then keep its
    // eyes open.
    const int blink = b.State("Blink", ClipBuilder("Blink", 0.2f)
                                           .Event(0.2f, "Blinker")
                                           .Show("Eyelids", {{0.0f, true}, {0.2f, false}})
                                           .Build());
    b.Trigger("Blink");
    b.AtEnd(wake, open);
    b.OnTriggerFromAny("Blink", blink, false);
    b.AtEnd(blink, open);
    return b.Default(wake).Build();
}

// A creature that chirps, scheduled the same way as the blinker.
AnimationLibrary::Controller AnimationLibrary::MakeChirper() {
    // Rest pose and chirp share these values, so each chirp begins and ends exactly as Chirp_rest
    // holds the creature. The throat swells from 2 to 3.2, and the beak opens by 25 degrees, from
    // 90 to 65.
    const glm::vec3 throat{2.0f, 2.0f, 2.0f};
    const glm::vec3 beakShut{90.0f, 0.0f, 0.0f};
    const glm::vec3 beakOpen{65.0f, 0.0f, 0.0f};
    ControllerBuilder b;
    const int wake =
        b.State("Chirp_wake", ClipBuilder("Chirp_wake", 0.0f).Event(0.0f, "Chirper").Build());
    const int rest = b.State("Chirp_rest", ClipBuilder("Chirp_rest", 1.0f)
                                               .Loop()
                                               .HoldScale("Throat", throat)
                                               .HoldAngles("Beak", beakShut)
                                               .Build());
    // Two notes in one clip, with peaks at 0.12 s and 0.37 s and a closed beak between them at
    // 0.25 s. Throat and beak use the same key times, so they have to be retimed together. Chirper
    // comes at the very end, once the beak is shut, and keeps the chain going.
    const int chirp = b.State("Chirp", ClipBuilder("Chirp", 0.5f)
                                           .Event(0.5f, "Chirper")
                                           .Scale("Throat", {{0.0f, throat},
                                                             {0.12f, throat * 1.6f},
                                                             {0.25f, throat},
                                                             {0.37f, throat * 1.6f},
                                                             {0.5f, throat}})
                                           .Turn("Beak", {{0.0f, beakShut},
                                                          {0.12f, beakOpen},
                                                          {0.25f, beakShut},
                                                          {0.37f, beakOpen},
                                                          {0.5f, beakShut}})
                                           .Build());
    b.Trigger("Chirp");
    b.AtEnd(wake, rest);
    b.OnTriggerFromAny("Chirp", chirp, false);
    // Rest loops until the next "Chirp" arrives; nothing in this controller sets that trigger by
    // itself.
    b.AtEnd(chirp, rest);
    return b.Default(wake).Build();
}

}  // namespace nw
