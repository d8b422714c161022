#include "Search.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_set>

#include "BoardState.h"
#include "GameTiming.h"

namespace nw::solve {

namespace {

struct Node {
    std::int32_t parent = -1;
    std::int32_t nextSame = -1;  // the node reached before with the same key
    std::int16_t now = 0;
    std::int16_t pressFrame = -1;  // -1: reached by waiting
    std::uint16_t moves = 0;
    std::uint8_t seeds = 0;
    std::int8_t step = -1;
    bool dead = false;  // a node found later does all it can: it needs no expanding
};
// Millions of nodes are kept: small ones keep more of them in the caches.
static_assert(sizeof(Node) <= 20);
static_assert(GameTiming::kTimeoutFrame + GameTiming::kFallHoldFrames < 32767);

// No later than, in no more moves than, and with at least as many seeds as.
bool Dominates(const Node& a, const Node& b) {
    return a.now <= b.now && a.moves <= b.moves && a.seeds >= b.seeds;
}

// How many nodes of one key are compared with a newcomer; past that it is kept unchecked.
constexpr int kDominanceChecks = 16;

// The states seen: packed keys in one arena, an open-addressing table of node numbers over
// them, each key keeping the node that reached it earliest. A slot keeps the upper half of its
// key's hash beside the node number, so a probe reads a key only when that half matches.
class StateTable {
  public:
    explicit StateTable(std::size_t keySize) : keySize_(keySize), slots_(1u << 16) {}

    const std::uint8_t* Key(int node) const {
        return keys_.data() + static_cast<std::size_t>(node) * keySize_;
    }

    std::uint64_t Hash(const std::uint8_t* key) const {
        std::uint64_t h = keySize_;
        std::size_t i = 0;
        for (; i + 8 <= keySize_; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, key + i, 8);
            h = Mix(h ^ word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, key + i, keySize_ - i);
        return Mix(h ^ tail);
    }

    // Brings the slot a key of this hash starts probing at into the cache.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    // Adds the key (seeds left out) of a node; false when a node of that key does all it can.
    // Nodes the newcomer does all of are marked dead.
    bool Offer(const std::uint8_t* key, std::uint64_t hash, Node node, std::vector<Node>& nodes) {
        if ((keys_count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        std::size_t at = hash & (slots_.size() - 1);
        while (slots_[at].node != kEmpty &&
               (slots_[at].tag != tag || std::memcmp(Key(slots_[at].node), key, keySize_) != 0)) {
            at = (at + 1) & (slots_.size() - 1);
        }
        Slot& slot = slots_[at];
        if (slot.node != kEmpty) {
            int checks = 0;
            for (int n = slot.node; n >= 0 && checks < kDominanceChecks;
                 n = nodes[static_cast<std::size_t>(n)].nextSame, ++checks) {
                Node& before = nodes[static_cast<std::size_t>(n)];
                if (before.dead) {
                    continue;
                }
                if (Dominates(before, node)) {
                    return false;
                }
                before.dead = Dominates(node, before);
            }
            node.nextSame = slot.node;
        } else {
            ++keys_count_;
            slot.tag = tag;
        }
        slot.node = static_cast<std::int32_t>(nodes.size());
        keys_.insert(keys_.end(), key, key + keySize_);
        nodes.push_back(node);
        return true;
    }

  private:
    static constexpr std::int32_t kEmpty = -1;
    struct Slot {
        std::uint32_t tag = 0;
        std::int32_t node = kEmpty;
    };

    static std::uint64_t Mix(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& slot : old) {
            if (slot.node == kEmpty) {
                continue;
            }
            std::size_t at = Hash(Key(slot.node)) & (slots_.size() - 1);
            while (slots_[at].node != kEmpty) {
                at = (at + 1) & (slots_.size() - 1);
            }
            slots_[at] = slot;
        }
    }

    std::size_t keySize_;
    std::size_t keys_count_ = 0;
    std::vector<std::uint8_t> keys_;
    std::vector<Slot> slots_;
};

Solution Trace(const std::vector<Node>& nodes, int last, int winFrame) {
    Solution solution;
    solution.winFrame = winFrame;
    for (int n = last; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
        const Node& node = nodes[static_cast<std::size_t>(n)];
        if (node.pressFrame >= 0) {
            solution.presses.push_back(PlannedPress{node.pressFrame, node.step});
        }
    }
    std::reverse(solution.presses.begin(), solution.presses.end());
    return solution;
}

// Plays the same presses again, each as early as it can be while the presses after it still
// win: a wait is kept only where pressing at once would lose the win. Tries press-now before
// wait at every press, so the first win found wins earliest of these; gives up past `budget`
// expansions. The first `kept` presses stay at the frames they were found at.
class WaitTrimmer {
  public:
    WaitTrimmer(const Rules& rules, const StateCodec& codec, const Solution& found,
                std::size_t kept, int budget)
        : rules_(rules), codec_(codec), kept_(kept), budget_(budget) {
        for (const PlannedPress& press : found.presses) {
            steps_.push_back(press.step);
            frames_.push_back(press.frame);
        }
    }

    std::optional<Solution> Run(const BoardState& start, int now) {
        if (!Try(start, now, 0)) {
            return std::nullopt;
        }
        std::reverse(trimmed_.presses.begin(), trimmed_.presses.end());
        return trimmed_;
    }

  private:
    bool Try(const BoardState& state, int now, std::size_t next) {
        if (next == steps_.size() || --budget_ < 0) {
            return false;
        }
        // A state that lost once, at the same frame and press, loses again.
        std::string key(codec_.size() + 2 * sizeof(int), '\0');
        codec_.Encode(state, reinterpret_cast<std::uint8_t*>(key.data()));
        const int where[2] = {now, static_cast<int>(next)};
        std::memcpy(key.data() + codec_.size(), where, sizeof(where));
        if (lost_.contains(key)) {
            return false;
        }
        std::vector<Successor> successors;
        rules_.Expand(state, now, successors);
        for (const bool waiting : {false, true}) {
            for (const Successor& successor : successors) {
                if (waiting != (successor.step < 0) ||
                    (!waiting && successor.step != steps_[next])) {
                    continue;
                }
                const std::size_t after = waiting ? next : next + 1;
                if (next < kept_ && (waiting ? successor.now > frames_[next]
                                             : successor.pressFrame != frames_[next])) {
                    continue;  // a press kept where it was found
                }
                if (!waiting && successor.won) {
                    if (after != steps_.size()) {
                        continue;  // the same presses, all of them
                    }
                    trimmed_.winFrame = successor.now - 1;
                } else if (!rules_.Hopeful(successor) ||
                           !Try(successor.state, successor.now, after)) {
                    continue;
                }
                if (!waiting) {
                    trimmed_.presses.push_back(PlannedPress{successor.pressFrame, successor.step});
                }
                return true;
            }
        }
        lost_.insert(std::move(key));
        return false;
    }

    const Rules& rules_;
    const StateCodec& codec_;
    std::unordered_set<std::string> lost_;
    std::size_t kept_;
    int budget_;
    std::vector<int> steps_;
    std::vector<int> frames_;
    Solution trimmed_;
};

// Expansions the trimming of one solution may take before the solution is kept as found.
constexpr int kTrimBudget = 200'000;

}  // namespace

Solution WithPressLate(const Solution& solution, std::size_t press, int frames) {
    Solution late = solution;
    for (std::size_t k = press; k < late.presses.size(); ++k) {
        late.presses[k].frame += frames;
    }
    late.winFrame += frames;
    return late;
}

Search::Search(const LevelModel& model, Goal goal, Playstyle style, SearchLimits limits)
    : model_(model), rules_(model, goal, style), limits_(limits) {}

std::optional<Solution> Search::Run(const std::function<bool(const Solution&)>& accept) {
    rules_.AllowLandingOnDippingPads(false);
    if (auto solution = RunOnce(accept);
        solution || rules_.leftOut() == 0 || gaveUp_ || refusals_ >= limits_.maxRefusals) {
        return solution;
    }
    rules_.ForgetLeftOut();
    rules_.AllowLandingOnDippingPads(true);
    return RunOnce(accept);
}

std::optional<Solution> Search::TrimWaits(const Solution& found, const StateCodec& codec,
                                          const BoardState& start,
                                          const std::function<bool(const Solution&)>& accept) {
    // The trimming may use every landing the game allows.
    const bool relanding = rules_.landingOnDippingPads();
    rules_.AllowLandingOnDippingPads(true);
    std::optional<Solution> offered;
    // When the earliest presses are refused (a press a little late loses them, say), the first
    // press that differs from the win as found is put back where it was found, and the rest
    // trimmed again, until the trimming wins no earlier.
    std::size_t kept = 0;
    while (kept < found.presses.size()) {
        const std::optional<Solution> trimmed =
            WaitTrimmer(rules_, codec, found, kept, kTrimBudget).Run(start, Rules::StartFrame());
        if (!trimmed || trimmed->winFrame >= found.winFrame) {
            break;
        }
        if (accept(*trimmed)) {
            offered = trimmed;
            break;
        }
        while (kept < found.presses.size() &&
               trimmed->presses[kept].frame == found.presses[kept].frame) {
            ++kept;
        }
        ++kept;
    }
    rules_.AllowLandingOnDippingPads(relanding);
    return offered;
}

std::optional<Solution> Search::RunOnce(const std::function<bool(const Solution&)>& accept) {
    const StateCodec codec(model_);
    StateTable table(codec.size());
    std::vector<Node> nodes;
    // Open nodes by moves made plus the fewest moves still needed; within a bucket the newest
    // first, so the search dives toward a win rather than widening, but waits last, so that of
    // solutions with as few moves the quicker ones come first.
    std::vector<std::deque<int>> buckets;
    std::size_t lowest = 0;
    const auto open = [&](int node, int bound, bool waited) {
        const auto bucket = static_cast<std::size_t>(bound);
        if (bucket >= buckets.size()) {
            buckets.resize(bucket + 1);
        }
        if (waited) {
            buckets[bucket].push_front(node);
        } else {
            buckets[bucket].push_back(node);
        }
        lowest = std::min(lowest, bucket);
    };

    // Seeds are kept with the node rather than in the key: more seeds do all that fewer do.
    const auto encode = [&](const BoardState& state, std::uint8_t* out) {
        codec.Encode(state, out);
        StateCodec::LeaveOutSeeds(out);
    };
    const BoardState start = rules_.Start();
    std::vector<std::uint8_t> key(codec.size());
    encode(start, key.data());
    Node first;
    first.now = static_cast<std::int16_t>(Rules::StartFrame());
    first.seeds = start.seeds;
    table.Offer(key.data(), table.Hash(key.data()), first, nodes);
    open(0, rules_.MovesStillNeeded(start), false);

    std::vector<Successor> next;
    // The successors' keys and hashes, made before any is offered so that the table's slots
    // for all of them are fetched at once.
    std::vector<std::uint8_t> keys;
    std::vector<std::uint64_t> hashes;
    std::vector<bool> hopeful;
    while (true) {
        while (lowest < buckets.size() && buckets[lowest].empty()) {
            ++lowest;
        }
        if (lowest == buckets.size()) {
            return std::nullopt;
        }
        const int current = buckets[lowest].back();
        buckets[lowest].pop_back();
        if (nodes[static_cast<std::size_t>(current)].dead) {
            continue;
        }
        if (++searched_ > limits_.maxStates) {
            gaveUp_ = true;
            return std::nullopt;
        }
        const Node here = nodes[static_cast<std::size_t>(current)];
        BoardState state = codec.Decode(table.Key(current));
        state.seeds = static_cast<std::uint8_t>(here.seeds);
        rules_.Expand(state, here.now, next);
        keys.resize(next.size() * codec.size());
        hashes.assign(next.size(), 0);
        hopeful.assign(next.size(), false);
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (next[i].won || !rules_.Hopeful(next[i])) {
                continue;
            }
            hopeful[i] = true;
            encode(next[i].state, &keys[i * codec.size()]);
            hashes[i] = table.Hash(&keys[i * codec.size()]);
            table.Prefetch(hashes[i]);
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            const Successor& successor = next[i];
            Node node;
            node.now = static_cast<std::int16_t>(successor.now);
            node.moves = static_cast<std::uint16_t>(here.moves + (successor.step >= 0 ? 1 : 0));
            node.seeds = successor.state.seeds;
            node.parent = current;
            node.pressFrame = static_cast<std::int16_t>(successor.pressFrame);
            node.step = static_cast<std::int8_t>(successor.step);
            if (successor.won) {
                nodes.push_back(node);  // never looked up: a win ends the try
                Solution solution =
                    Trace(nodes, static_cast<int>(nodes.size()) - 1, successor.now - 1);
                nodes.pop_back();
                if (auto trimmed = TrimWaits(solution, codec, start, accept)) {
                    return trimmed;
                }
                if (accept(solution)) {
                    return solution;
                }
                if (++refusals_ >= limits_.maxRefusals) {
                    return std::nullopt;
                }
                continue;
            }
            if (!hopeful[i]) {
                continue;
            }
            if (table.Offer(&keys[i * codec.size()], hashes[i], node, nodes)) {
                open(static_cast<int>(nodes.size()) - 1,
                     node.moves + rules_.MovesStillNeeded(successor.state), successor.step < 0);
            }
        }
    }
}

}  // namespace nw::solve
