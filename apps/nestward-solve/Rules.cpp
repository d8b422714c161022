#include "Rules.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>

#include "GameTiming.h"
#include "rules/Eggs.h"
#include "rules/Landing.h"
#include "rules/LogRules.h"
#include "rules/Seeds.h"
#include "rules/StepRules.h"

namespace nw::solve {

namespace {

using rules::AgainstTheLog;
using rules::IsFallenLog;
using rules::Tag;

constexpr int kNever = std::numeric_limits<int>::max();
// A pad's dip in frames left until it ends: under for the last kUnderFrames of them.
constexpr int kPadUnderFrames = GameTiming::kPadUpAfterLanding - GameTiming::kPadUnderAfterLanding;
// How far from the bird an event can matter to its next press: a pad as the tile stepped on or
// jumped over or landed on; a boulder's water also as a boulder's far side or in a long log's
// path; sunken grass as water to jump, or to push a boulder into.
constexpr int kPadReach = 2;
constexpr int kBoulderWaterReach = 4;
constexpr int kGrassReach = 1;
constexpr int kGrassReachWithBoulders = 2;
// The farthest a press reaches a tile without a log: a dash's landing.
constexpr int kNoticeReach = 2;

int Manhattan(int a, int b) {
    return std::abs(XOf(a) - XOf(b)) + std::abs(YOf(a) - YOf(b));
}

// Counts that are never spent are all one count here.
std::uint8_t CountedSeeds(int seeds) {
    return static_cast<std::uint8_t>(std::min<int>(kUnlimitedSeeds, seeds));
}

}  // namespace

// One state being played forward: the rules of a press, of landing and of time passing.
class Rules::Play {
  public:
    // Plays `state` forward in place.
    Play(const LevelModel& model, Goal goal, Playstyle style, bool relanding, BoardState& state,
         int now)
        : model_(model), goal_(goal), style_(style), relanding_(relanding), s_(state), now_(now) {
        Derive();
    }

    // Resolves a press of board step `step`; false when the press leads nowhere worth going.
    bool Press(int step, Successor& out);
    // Waits for the next event near the bird; false when there is none or the bird dies.
    bool Wait(Successor& out);
    // Grass not visited yet that a fallen log covers: nobody can visit it any more.
    bool GrassCoveredUnvisited() const;
    // Something a perfect win must still reach (grass to visit, an egg, the nest) that the
    // bird cannot get to any more, even taking every dash it might find a seed for.
    bool SomethingOutOfReach(ReachCache& cache) const;
    ReachCache::Cells Reached(bool dashes) const;
    // A press was not offered because its outcome lies outside the model.
    bool leftOut() const { return leftOut_; }

  private:
    enum class Outcome { None, Stay, Hop, Dash, Fell };

    void Derive();
    Tag TagAt(int cell) const;
    int StandingBoulderAt(int cell) const;
    std::optional<int> EggAt(int cell) const;
    bool PadUnder(int pad) const;

    Outcome Resolve(int step, int& dest, int& via);
    bool PushBoulder(int boulder, int beyond);
    Outcome HitLog(int target, int step);
    void UseSeed();
    void CollectItems(int cell);
    Outcome LeaveOut() {
        leftOut_ = true;
        return Outcome::None;
    }
    // Eggs put down on pads: one is lost when the game looks for eggs in the water (as grass
    // sinks, and a while after a dash) while its pad is under.
    bool AnyEggOnPad() const;
    bool EggOnPadUnderAt(int frame) const;

    bool Advance(int to, int birdCell);
    int NextEventNear(int cell) const;
    bool StandingBouldersNear(int cell) const;
    bool Land(int cell, int from, bool& won);
    bool DeliverEgg(bool& won);
    bool MeetEggs(int cell, int from);
    bool ForgetFarTimes();
    void Finish(Successor& out, int pressFrame, int step, bool won) const;

    const LevelModel& model_;
    Goal goal_;
    Playstyle style_;
    bool relanding_;
    BoardState& s_;
    int now_;
    // Derived from s_: which fallen log covers a cell (1 along x, 2 along y), and which boulder
    // stands or sinks on it (index + 1).
    std::array<std::uint8_t, kCells> cover_{};
    std::array<std::uint8_t, kCells> boulderOn_{};
    bool shrank_ = false;  // ground was lost: grass sank, a log fell, the last seed was spent
    bool leftOut_ = false;
};

void Rules::Play::Derive() {
    cover_.fill(0);
    boulderOn_.fill(0);
    const std::vector<int>& logs = model_.logCells();
    for (std::size_t i = 0; i < logs.size(); ++i) {
        if (s_.log[i] == 0) {
            continue;
        }
        const BoardStep step = StepOf(s_.log[i] - 1);
        const int height = model_.logHeight(logs[i]);
        for (int k = 1; k <= height; ++k) {
            const int cell = CellOf(XOf(logs[i]) + step.dx * k, YOf(logs[i]) + step.dy * k);
            cover_[static_cast<std::size_t>(cell)] = step.alongX() ? 1 : 2;
        }
    }
    for (std::size_t b = 0; b < model_.boulderCells().size(); ++b) {
        if (s_.boulder[b] != kBoulderGone) {
            boulderOn_[s_.boulder[b]] = static_cast<std::uint8_t>(b + 1);
        }
    }
}

Tag Rules::Play::TagAt(int cell) const {
    const auto c = static_cast<std::size_t>(cell);
    if (boulderOn_[c] != 0) {
        return Tag::Block;  // standing, or still sinking
    }
    if (cover_[c] != 0) {
        return cover_[c] == 1 ? Tag::LogX : Tag::LogY;
    }
    switch (model_.ground(cell)) {
        case Ground::Water:
            return Tag::Water;
        case Ground::Start:
            return Tag::Start;
        case Ground::Nest:
            return Tag::Target;
        case Ground::Grass:
            return s_.grass[static_cast<std::size_t>(model_.grassIndex(cell))] == kGrassSunk
                       ? Tag::Water
                       : Tag::Grass;
        case Ground::Rock:
        case Ground::Boulder:
            return Tag::Rock;
        case Ground::Pad:
            return PadUnder(model_.padIndex(cell)) ? Tag::Water : Tag::Pad;
        case Ground::Block:
            return Tag::Block;
        case Ground::Log:
            return s_.log[static_cast<std::size_t>(model_.logIndex(cell))] != 0 ? Tag::Rock
                                                                                : Tag::Log;
        case Ground::Sand:
            return Tag::Untagged;
    }
    return Tag::Untagged;
}

bool Rules::Play::PadUnder(int pad) const {
    const int left = s_.pad[static_cast<std::size_t>(pad)] - 1;
    return left >= 0 && left < kPadUnderFrames;
}

int Rules::Play::StandingBoulderAt(int cell) const {
    const int b = boulderOn_[static_cast<std::size_t>(cell)] - 1;
    return b >= 0 && s_.boulderSink[static_cast<std::size_t>(b)] == 0 ? b : -1;
}

std::optional<int> Rules::Play::EggAt(int cell) const {
    for (int slot = 0; slot < kEggSlots; ++slot) {
        if (s_.eggs[static_cast<std::size_t>(slot)] == cell) {
            return slot;
        }
    }
    return std::nullopt;
}

bool Rules::Play::AnyEggOnPad() const {
    for (const std::uint8_t egg : s_.eggs) {
        if (egg < kCells && model_.ground(egg) == Ground::Pad) {
            return true;
        }
    }
    return false;
}

bool Rules::Play::EggOnPadUnderAt(int frame) const {
    for (const std::uint8_t egg : s_.eggs) {
        if (egg >= kCells || model_.ground(egg) != Ground::Pad) {
            continue;
        }
        const int left =
            s_.pad[static_cast<std::size_t>(model_.padIndex(egg))] - 1 - (frame - now_);
        if (left >= 0 && left < kPadUnderFrames) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The press

bool Rules::Play::Press(int step, Successor& out) {
    const int own = s_.bird;
    int dest = own;
    int via = own;
    const Outcome outcome = Resolve(step, dest, via);
    bool won = false;
    switch (outcome) {
        case Outcome::None:
            return false;
        case Outcome::Stay: {
            // A press that moves nothing still picks up an item lying under the bird.
            const std::uint8_t before = s_.itemsFound;
            CollectItems(own);
            if (s_.itemsFound == before || !Advance(now_ + 1, own)) {
                return false;
            }
            break;
        }
        case Outcome::Fell:
            CollectItems(own);
            if (!Advance(now_ + GameTiming::kFallHoldFrames, own)) {
                return false;
            }
            break;
        case Outcome::Hop:
        case Outcome::Dash:
            if (outcome == Outcome::Dash) {
                if (EggAt(via)) {
                    LeaveOut();  // an egg on a sunken pad, met in the middle of the dash
                    return false;
                }
                const int check =
                    now_ + GameTiming::kLandingAfterPress + GameTiming::kSplashCheckAfterDash;
                if (EggOnPadUnderAt(check)) {
                    return false;
                }
            }
            s_.bird = static_cast<std::uint8_t>(dest);
            CollectItems(dest);
            if (!Advance(now_ + GameTiming::kLandingAfterPress + 1, dest) ||
                !Land(dest, via, won)) {
                return false;
            }
            break;
    }
    // At a set pace the bird stands where the press left it until the next press is due.
    if (!won && style_.paceFrames > 0 &&
        !Advance(std::max(now_, out.pressFrame + style_.paceFrames), s_.bird)) {
        return false;
    }
    if (!ForgetFarTimes()) {
        return false;
    }
    Finish(out, out.pressFrame, step, won);
    return true;
}

// The step test of the game, in its order: a boulder in the way is pushed first, then the tile
// stepped onto decides between a hop, a dash, a log's fall and staying put.
Rules::Play::Outcome Rules::Play::Resolve(int step, int& dest, int& via) {
    const int own = s_.bird;
    const BoardStep st = StepOf(step);
    const int tx = XOf(own) + st.dx;
    const int ty = YOf(own) + st.dy;
    const auto tagOn = [this](int x, int y) {
        return OnBoard(x, y) ? std::optional<Tag>(TagAt(CellOf(x, y))) : std::nullopt;
    };
    const Tag ownTag = TagAt(own);
    const bool inside = IsFallenLog(ownTag);
    if (OnBoard(tx, ty)) {
        if (const int boulder = StandingBoulderAt(CellOf(tx, ty)); boulder >= 0) {
            const int bx = tx + st.dx;
            const int by = ty + st.dy;
            if (!rules::PushAllowed(s_.seeds, tagOn(bx, by), inside, ownTag, st)) {
                return Outcome::Stay;
            }
            if (!style_.Allows(Move::Push) || !PushBoulder(boulder, CellOf(bx, by))) {
                return Outcome::None;
            }
        }
    }
    rules::StepView view;
    view.target = tagOn(tx, ty);
    view.own = ownTag;
    view.inside = inside;
    view.step = st;
    view.seeds = s_.seeds;
    view.dashLanding = tagOn(tx + st.dx, ty + st.dy);
    switch (rules::DecideStep(view)) {
        case rules::StepMove::Stay:
            return Outcome::Stay;
        case rules::StepMove::HitLog:
            return HitLog(CellOf(tx, ty), step);
        case rules::StepMove::Dash:
            if (!style_.Allows(Move::Dash)) {
                return Outcome::None;  // the step into the water drowns the bird
            }
            UseSeed();
            dest = CellOf(tx + st.dx, ty + st.dy);
            via = CellOf(tx, ty);
            return Outcome::Dash;
        case rules::StepMove::Hop:
            if (rules::LandingOn(*view.target) == rules::Landing::Drown) {
                return Outcome::None;  // into the water
            }
            dest = CellOf(tx, ty);
            return Outcome::Hop;
    }
    return Outcome::None;
}

bool Rules::Play::PushBoulder(int boulder, int beyond) {
    if (model_.ground(beyond) == Ground::Pad) {
        LeaveOut();  // a boulder sunk on a pad
        return false;
    }
    if (EggAt(beyond)) {
        return false;  // a crushed egg loses the try
    }
    const bool sinks = rules::PushSinks(TagAt(beyond));
    UseSeed();
    const auto b = static_cast<std::size_t>(boulder);
    boulderOn_[s_.boulder[b]] = 0;
    s_.boulder[b] = static_cast<std::uint8_t>(beyond);
    boulderOn_[static_cast<std::size_t>(beyond)] = static_cast<std::uint8_t>(boulder + 1);
    if (sinks) {
        s_.boulderSink[b] = GameTiming::kBoulderWaterAfterPush + 1;
    }
    return true;
}

Rules::Play::Outcome Rules::Play::HitLog(int target, int step) {
    if (!rules::FellsLog(s_.seeds)) {
        return Outcome::Stay;  // a wobble
    }
    const BoardStep st = StepOf(step);
    const int height = model_.logHeight(target);
    const auto tagAt = [this](int x, int y) { return std::optional<Tag>(TagAt(CellOf(x, y))); };
    if (!rules::LogCanFall(XOf(target), YOf(target), st, height, tagAt, [](int, int) {})) {
        return Outcome::Stay;  // refused: nothing changes
    }
    for (int k = 1; k <= height; ++k) {
        const int cell = CellOf(XOf(target) + st.dx * k, YOf(target) + st.dy * k);
        if (model_.ground(cell) == Ground::Pad) {
            return LeaveOut();  // a log across a sunken pad
        }
        if (EggAt(cell)) {
            return Outcome::None;  // crushed
        }
    }
    if (!style_.Allows(Move::Fall)) {
        return Outcome::None;
    }
    UseSeed();
    shrank_ = true;
    s_.log[static_cast<std::size_t>(model_.logIndex(target))] = static_cast<std::uint8_t>(step + 1);
    Derive();
    return Outcome::Fell;
}

void Rules::Play::UseSeed() {
    if (rules::SpendsSeed(s_.seeds)) {
        --s_.seeds;
        shrank_ = shrank_ || s_.seeds == 0;
    }
}

void Rules::Play::CollectItems(int cell) {
    const std::vector<ItemPlace>& items = model_.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto bit = static_cast<std::uint8_t>(1u << i);
        if (items[i].cell != cell || (s_.itemsFound & bit) != 0) {
            continue;
        }
        s_.itemsFound = static_cast<std::uint8_t>(s_.itemsFound | bit);
        s_.seeds = CountedSeeds(rules::SeedsAfterItem(items[i].kind, s_.seeds));
    }
}

// ---------------------------------------------------------------------------------------------
// Time

// Plays frames now_ .. to - 1 with the bird on `birdCell`; false when the bird drowns or an egg
// is lost.
bool Rules::Play::Advance(int to, int birdCell) {
    const int frames = to - now_;
    assert(frames >= 0);
    for (std::size_t g = 0; g < model_.grassCells().size(); ++g) {
        std::uint8_t& grass = s_.grass[g];
        if (grass == kGrassUnvisited || grass == kGrassSunk) {
            continue;
        }
        if (grass - 1 >= frames) {
            grass = static_cast<std::uint8_t>(grass - frames);
            continue;
        }
        const int cell = model_.grassCells()[g];
        if (cell == birdCell || EggAt(cell) || EggOnPadUnderAt(now_ + grass - 1)) {
            return false;
        }
        grass = kGrassSunk;
        s_.seed[g] = 0;
        shrank_ = true;
        if (const int b = boulderOn_[static_cast<std::size_t>(cell)] - 1; b >= 0) {
            s_.boulder[static_cast<std::size_t>(b)] = kBoulderGone;  // it sinks with the grass
            s_.boulderSink[static_cast<std::size_t>(b)] = 0;
        }
    }
    for (std::size_t p = 0; p < model_.padCells().size(); ++p) {
        std::uint8_t& pad = s_.pad[p];
        if (pad == 0) {
            continue;
        }
        const int left = pad - 1;
        const int underIn = left - kPadUnderFrames;  // frames until it goes under
        if (model_.padCells()[p] == birdCell && underIn >= 0 && underIn < frames) {
            return false;
        }
        pad = left >= frames ? static_cast<std::uint8_t>(pad - frames) : 0;
    }
    for (std::size_t b = 0; b < model_.boulderCells().size(); ++b) {
        std::uint8_t& sink = s_.boulderSink[b];
        if (sink == 0) {
            continue;
        }
        if (sink - 1 >= frames) {
            sink = static_cast<std::uint8_t>(sink - frames);
        } else {
            sink = 0;
            s_.boulder[b] = kBoulderGone;
        }
    }
    now_ = to;
    Derive();
    return true;
}

// The frame of the next event on a tile near `cell`, or kNever.
// The frame of the next event that can change what the bird's next press does, or kNever.
int Rules::Play::NextEventNear(int cell) const {
    int next = kNever;
    const auto consider = [&](int tile, int inFrames, int reach) {
        if (inFrames >= 0 && Manhattan(tile, cell) <= reach) {
            next = std::min(next, now_ + inFrames);
        }
    };
    const int grassReach = StandingBouldersNear(cell) ? kGrassReachWithBoulders : kGrassReach;
    for (std::size_t g = 0; g < model_.grassCells().size(); ++g) {
        if (s_.grass[g] != kGrassUnvisited && s_.grass[g] != kGrassSunk) {
            consider(model_.grassCells()[g], s_.grass[g] - 1, grassReach);
        }
    }
    for (std::size_t p = 0; p < model_.padCells().size(); ++p) {
        if (s_.pad[p] != 0) {
            const int left = s_.pad[p] - 1;
            consider(model_.padCells()[p], left - kPadUnderFrames, kPadReach);
            consider(model_.padCells()[p], left, kPadReach);
        }
    }
    for (std::size_t b = 0; b < model_.boulderCells().size(); ++b) {
        if (s_.boulderSink[b] != 0) {
            consider(s_.boulder[b], s_.boulderSink[b] - 1, kBoulderWaterReach);
        }
    }
    return next;
}

bool Rules::Play::StandingBouldersNear(int cell) const {
    for (const int side : {0, 1, 2, 3}) {
        const BoardStep step = StepOf(side);
        const int x = XOf(cell) + step.dx;
        const int y = YOf(cell) + step.dy;
        if (OnBoard(x, y) && StandingBoulderAt(CellOf(x, y)) >= 0) {
            return true;
        }
    }
    return false;
}

bool Rules::Play::Wait(Successor& out) {
    const int event = NextEventNear(s_.bird);
    if (event == kNever || !Advance(event + 1, s_.bird) || !ForgetFarTimes()) {
        return false;
    }
    Finish(out, -1, -1, false);
    return true;
}

bool Rules::Play::GrassCoveredUnvisited() const {
    const std::vector<int>& grass = model_.grassCells();
    for (std::size_t g = 0; g < grass.size(); ++g) {
        if (s_.grass[g] == kGrassUnvisited && cover_[static_cast<std::size_t>(grass[g])] != 0) {
            return true;
        }
    }
    return false;
}

bool Rules::Play::SomethingOutOfReach(ReachCache& cache) const {
    // Water can be crossed later where a log may still fall across it; a dash needs a seed in
    // hand or one still to be had.
    if (!model_.logCells().empty()) {
        return false;
    }
    bool seedsToBeHad = s_.seeds >= 1 || s_.itemsFound != (1u << model_.items().size()) - 1;
    for (std::size_t g = 0; g < model_.grassCells().size() && !seedsToBeHad; ++g) {
        seedsToBeHad = s_.seed[g] != 0 && s_.grass[g] != kGrassSunk;
    }
    // Without logs, the tiles' tags that matter follow from the boulders and the sunken grass.
    ReachCache::Key key{};
    const std::size_t boulders = model_.boulderCells().size();
    const std::size_t grass = model_.grassCells().size();
    const bool keyed = 2 + boulders + (grass + 7) / 8 <= ReachCache::kKeyBytes;
    if (keyed) {
        key[0] = s_.bird;
        key[1] = seedsToBeHad ? 1 : 0;
        std::copy_n(s_.boulder.begin(), boulders, key.begin() + 2);
        for (std::size_t g = 0; g < grass; ++g) {
            key[2 + boulders + g / 8] |=
                static_cast<std::uint8_t>(s_.grass[g] == kGrassSunk ? 1u << (g % 8) : 0u);
        }
    }
    const ReachCache::Cells* known = keyed ? cache.Find(key) : nullptr;
    const ReachCache::Cells reached = known ? *known : Reached(seedsToBeHad);
    if (keyed && !known) {
        cache.Store(key, reached);
    }
    for (std::size_t g = 0; g < grass; ++g) {
        if (s_.grass[g] == kGrassUnvisited &&
            !reached[static_cast<std::size_t>(model_.grassCells()[g])]) {
            return true;
        }
    }
    bool nestReached = false;
    for (int cell = 0; cell < kCells && !nestReached; ++cell) {
        nestReached =
            model_.ground(cell) == Ground::Nest && reached[static_cast<std::size_t>(cell)];
    }
    if (!nestReached) {
        return true;
    }
    for (const std::uint8_t egg : s_.eggs) {
        if (egg < kCells && !reached[egg]) {
            return true;
        }
    }
    return false;
}

// The tiles the bird can get to from where it is, taking every dash it might find a seed for
// when `dashes`.
Rules::ReachCache::Cells Rules::Play::Reached(bool dashes) const {
    // What the walk below needs of a tile, worked out when it first looks at it.
    enum Kind : std::uint8_t { kUnseen, kPassable, kWater, kStone };
    std::array<Kind, kCells> kinds{};
    const auto kindOf = [&](std::size_t cell) {
        if (kinds[cell] == kUnseen) {
            const Tag tag = TagAt(static_cast<int>(cell));
            if (tag == Tag::Block && boulderOn_[cell] == 0) {
                kinds[cell] = kStone;  // stone blocks stop hops and dashes alike
            } else if (tag != Tag::Water || model_.ground(static_cast<int>(cell)) == Ground::Pad) {
                kinds[cell] = kPassable;  // a pad comes up again
            } else {
                kinds[cell] = kWater;
            }
        }
        return kinds[cell];
    };
    ReachCache::Cells reached;
    std::array<int, kCells> frontier;
    int size = 0;
    frontier[static_cast<std::size_t>(size++)] = s_.bird;
    reached[s_.bird] = true;
    for (int i = 0; i < size; ++i) {
        const int cell = frontier[static_cast<std::size_t>(i)];
        for (int step = 0; step < 4; ++step) {
            const BoardStep st = StepOf(step);
            for (int reach = 1; reach <= (dashes ? 2 : 1); ++reach) {
                const int x = XOf(cell) + st.dx * reach;
                const int y = YOf(cell) + st.dy * reach;
                if (!OnBoard(x, y)) {
                    break;
                }
                const auto next = static_cast<std::size_t>(CellOf(x, y));
                const Kind kind = kindOf(next);
                if (kind == kStone) {
                    break;
                }
                if (kind == kPassable) {
                    if (!reached[next]) {
                        reached[next] = true;
                        frontier[static_cast<std::size_t>(size++)] = static_cast<int>(next);
                    }
                    break;  // a dash only goes over water
                }
            }
        }
    }
    return reached;
}

const Rules::ReachCache::Cells* Rules::ReachCache::Find(const Key& key) const {
    const Entry& entry = entries_[SlotOf(key)];
    return entry.used && entry.key == key ? &entry.cells : nullptr;
}

void Rules::ReachCache::Store(const Key& key, const Cells& cells) {
    Entry& entry = entries_[SlotOf(key)];
    entry.key = key;
    entry.used = true;
    entry.cells = cells;
}

std::size_t Rules::ReachCache::SlotOf(const Key& key) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const std::uint8_t byte : key) {
        h = (h ^ byte) * 1099511628211ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 32)) & 4095u;
}

// ---------------------------------------------------------------------------------------------
// Landing

// The arrival at the end of a hop or dash from `from` (a dash's from is the water jumped).
bool Rules::Play::Land(int cell, int from, bool& won) {
    switch (rules::LandingOn(TagAt(cell))) {
        case rules::Landing::Drown:
            return false;
        case rules::Landing::DipPad: {
            // A pad already dipping dips no second time: its dip runs on.
            std::uint8_t& pad = s_.pad[static_cast<std::size_t>(model_.padIndex(cell))];
            if (pad != 0 && !relanding_) {
                LeaveOut();
                return false;
            }
            if (pad == 0) {
                pad = GameTiming::kPadUpAfterLanding;  // frames until the dip ends, from the
                                                       // next frame, + 1
            }
            break;
        }
        case rules::Landing::VisitGrass: {
            const auto g = static_cast<std::size_t>(model_.grassIndex(cell));
            switch (rules::GrassVisitOf(s_.grass[g] != kGrassUnvisited, s_.seed[g] != 0, false,
                                        s_.seeds)) {
                case rules::GrassVisit::FirstVisit:
                    s_.grass[g] = GameTiming::kGrassSinksAfterLanding;
                    break;
                case rules::GrassVisit::TakeSeed:
                    s_.seed[g] = 0;
                    ++s_.seeds;
                    break;
                default:
                    break;
            }
            break;
        }
        case rules::Landing::ReachNest:
            if (s_.held != kNoEggHeld && !DeliverEgg(won)) {
                return false;
            }
            break;
        case rules::Landing::Nothing:
            break;
    }
    return MeetEggs(cell, from);
}

bool Rules::Play::DeliverEgg(bool& won) {
    // The search follows no delivery out of order (it is never perfect), so the order is kept.
    if (goal_ == Goal::Perfect && !rules::IsNextInOrder(s_.held, s_.delivered(), true)) {
        return false;
    }
    s_.eggs[s_.held] = kEggDelivered;
    s_.held = kNoEggHeld;
    if (s_.delivered() < model_.eggCount()) {
        return true;
    }
    const auto grassEnd = s_.grass.begin() + static_cast<long>(model_.grassCells().size());
    const auto visited = static_cast<int>(std::count_if(
        s_.grass.begin(), grassEnd, [](std::uint8_t g) { return g != kGrassUnvisited; }));
    // The last egg ends the try.
    const rules::TryResult result =
        rules::ResultOfTry(model_.PercentAfter(visited), goal_ == Goal::Perfect);
    won = goal_ == Goal::Perfect ? result == rules::TryResult::Perfect
                                 : result != rules::TryResult::NoWin;
    return won;
}

// The eggs on the tile landed on: the first is picked up, and each one after that is swapped
// for the egg carried, which is put down on the tile the bird came from.
bool Rules::Play::MeetEggs(int cell, int from) {
    for (int slot = 0; slot < kEggSlots; ++slot) {
        std::uint8_t& egg = s_.eggs[static_cast<std::size_t>(slot)];
        if (egg != cell) {
            continue;
        }
        if (rules::MeetEgg(s_.held != kNoEggHeld) == rules::EggMeeting::PickUp) {
            egg = kEggHeld;
            s_.held = static_cast<std::uint8_t>(slot);
            continue;
        }
        if (!style_.Allows(Move::Swap)) {
            return false;
        }
        egg = kEggHeld;
        if (rules::EggLostOn(TagAt(from), false)) {
            return false;  // lost at once
        }
        s_.eggs[s_.held] = static_cast<std::uint8_t>(from);
        s_.held = static_cast<std::uint8_t>(slot);
        if (model_.ground(from) == Ground::Grass) {
            s_.seed[static_cast<std::size_t>(model_.grassIndex(from))] = 0;  // the egg covers it
        }
    }
    return true;
}

// A grass tile or pad whose next change comes before the bird could get near enough to notice
// (two tiles: a dash's landing) is as good as changed already, so states that differ only in
// such times are one. An egg on grass that sinks before the bird can get to it is lost.
bool Rules::Play::ForgetFarTimes() {
    const auto framesToCome = [&](int cell) {
        const int gap = std::max(0, Manhattan(cell, s_.bird) - kNoticeReach);
        return (gap + 1) / 2 *
               (GameTiming::kLandingAfterPress + 1);  // a press moves two tiles at most
    };
    // Eggs on pads keep every time: a sinking far away still looks for them in the water.
    const bool eggsOnPads = AnyEggOnPad();
    for (std::size_t g = 0; g < model_.grassCells().size() && !eggsOnPads; ++g) {
        const std::uint8_t grass = s_.grass[g];
        const int cell = model_.grassCells()[g];
        if (grass == kGrassUnvisited || grass == kGrassSunk || grass - 1 >= framesToCome(cell) ||
            boulderOn_[static_cast<std::size_t>(cell)] != 0) {
            continue;
        }
        if (EggAt(cell)) {
            return false;
        }
        s_.grass[g] = kGrassSunk;
        s_.seed[g] = 0;
        shrank_ = true;
    }
    for (std::size_t p = 0; p < model_.padCells().size() && !eggsOnPads; ++p) {
        if (s_.pad[p] != 0 && s_.pad[p] - 1 < framesToCome(model_.padCells()[p])) {
            s_.pad[p] = 0;
        }
    }
    return true;
}

void Rules::Play::Finish(Successor& out, int pressFrame, int step, bool won) const {
    out.now = now_;
    out.pressFrame = pressFrame;
    out.step = step;
    out.won = won;
    out.boardShrank = shrank_;
}

// ---------------------------------------------------------------------------------------------

Rules::Rules(const LevelModel& model, Goal goal, Playstyle style)
    : model_(model), goal_(goal), style_(style) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (model_.ground(cell) == Ground::Nest) {
            nests_.push_back(cell);
        }
    }
    MeasureDistances();
}

void Rules::MeasureDistances() {
    // Water counts as ground where a log could come to lie across it.
    const bool logs = !model_.logCells().empty();
    const auto canStand = [&](int x, int y) {
        if (!OnBoard(x, y)) {
            return false;
        }
        const Ground ground = model_.ground(CellOf(x, y));
        return ground != Ground::Block && (ground != Ground::Water || logs);
    };
    constexpr std::uint8_t kFar = 255;
    for (int from = 0; from < kCells; ++from) {
        auto& row = distance_[static_cast<std::size_t>(from)];
        row.fill(kFar);
        row[static_cast<std::size_t>(from)] = 0;
        std::vector<int> frontier{from};
        for (std::size_t i = 0; i < frontier.size(); ++i) {
            const int cell = frontier[i];
            for (int step = 0; step < 4; ++step) {
                const BoardStep st = StepOf(step);
                for (int reach = 1; reach <= 2; ++reach) {  // a hop, or a dash
                    const int x = XOf(cell) + st.dx * reach;
                    const int y = YOf(cell) + st.dy * reach;
                    if (!canStand(x, y) || row[static_cast<std::size_t>(CellOf(x, y))] != kFar) {
                        continue;
                    }
                    row[static_cast<std::size_t>(CellOf(x, y))] =
                        static_cast<std::uint8_t>(row[static_cast<std::size_t>(cell)] + 1);
                    frontier.push_back(CellOf(x, y));
                }
            }
        }
    }
}

int Rules::EggLegs(const BoardState& state) const {
    if (nests_.empty()) {
        return 0;
    }
    const auto toNest = [&](int cell) {
        int best = kCells;
        for (const int nest : nests_) {
            best = std::min(best, Distance(cell, nest));
        }
        return best;
    };
    int legs = 0;
    bool next = true;  // the first egg not delivered is the one due now
    for (int slot = 0; slot < kEggSlots; ++slot) {
        const std::uint8_t egg = state.eggs[static_cast<std::size_t>(slot)];
        if (egg == kEggAbsent || egg == kEggDelivered) {
            continue;
        }
        if (egg == kEggHeld) {
            // Due now: straight to the nest. Due later: it is put down on the way and fetched
            // again, one landing each way at least.
            legs += next ? toNest(state.bird) : 2;
        } else if (next) {
            legs += Distance(state.bird, egg) + toNest(egg);
        } else {
            legs += 2 * toNest(egg);  // from a nest and back
        }
        next = false;
    }
    return legs;
}

int Rules::StartFrame() {
    return GameTiming::kFirstPressFrame;
}

BoardState Rules::Start() const {
    BoardState state;
    state.bird = static_cast<std::uint8_t>(model_.startCell());
    for (int slot = 0; slot < kEggSlots; ++slot) {
        const int cell = model_.eggCells()[static_cast<std::size_t>(slot)];
        state.eggs[static_cast<std::size_t>(slot)] =
            cell < 0 ? kEggAbsent : static_cast<std::uint8_t>(cell);
    }
    std::fill_n(state.seed.begin(), model_.grassCells().size(), model_.hasSeeds() ? 1 : 0);
    for (std::size_t b = 0; b < model_.boulderCells().size(); ++b) {
        state.boulder[b] = static_cast<std::uint8_t>(model_.boulderCells()[b]);
    }
    return state;
}

void Rules::Expand(const BoardState& state, int now, std::vector<Successor>& out) const {
    out.clear();
    // Each successor is played forward where it is kept: a state is copied once per press.
    const auto tryOne = [&](int step) {
        Successor& next = out.emplace_back();
        next.state = state;
        Play play(model_, goal_, style_, relanding_, next.state, now);
        bool kept = false;
        if (step >= 0) {
            next.pressFrame = now;
            kept = play.Press(step, next);
            leftOut_ += play.leftOut() ? 1 : 0;
        } else {
            kept = play.Wait(next);
        }
        if (!kept) {
            out.pop_back();
        }
    };
    for (int step = 0; step < 4; ++step) {
        tryOne(step);
    }
    if (style_.Allows(Move::Wait)) {
        tryOne(-1);
    }
}

int Rules::MovesStillNeeded(const BoardState& state) const {
    int landings = model_.eggCount() - state.delivered();
    if (goal_ == Goal::Perfect) {
        landings += static_cast<int>(std::count(
            state.grass.begin(),
            state.grass.begin() + static_cast<long>(model_.grassCells().size()), kGrassUnvisited));
        return std::max(landings, EggLegs(state));
    }
    return landings;
}

bool Rules::Hopeful(const Successor& next) const {
    const BoardState& state = next.state;
    const int now = next.now;
    if (now >= GameTiming::kTimeoutFrame) {
        return false;
    }
    if (goal_ == Goal::AnyWin) {
        return true;
    }
    // The board only loses ground when grass sinks, a log falls or the last seed goes.
    if (next.boardShrank) {
        BoardState copy = state;
        const Play play(model_, goal_, style_, relanding_, copy, now);
        if (play.GrassCoveredUnvisited() || play.SomethingOutOfReach(reach_)) {
            return false;
        }
    }
    int unvisited = 0;
    for (std::size_t g = 0; g < model_.grassCells().size(); ++g) {
        if (state.grass[g] == kGrassUnvisited) {
            ++unvisited;
        }
    }
    // Each tile still to visit takes a hop, and the nest one more.
    const int earliestWin =
        now + GameTiming::kLandingAfterPress + (GameTiming::kLandingAfterPress + 1) * unvisited;
    return earliestWin < GameTiming::kTimeoutFrame;
}

}  // namespace nw::solve
