#include "Search.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_set>

#include "BoardState.h"

namespace nw::solve {

namespace {

struct Node {
    int now = 0;
    int moves = 0;
    int seeds = 0;
    int parent = -1;
    int pressFrame = -1;  // -1: reached by waiting
    int step = -1;
    int nextSame = -1;  // the node reached before with the same key
    bool dead = false;  // a node found later does all it can: it needs no expanding
};

// No later than, in no more moves than, and with at least as many seeds as.
bool Dominates(const Node& a, const Node& b) {
    return a.now <= b.now && a.moves <= b.moves && a.seeds >= b.seeds;
}

// How many nodes of one key are compared with a newcomer; past that it is kept unchecked.
constexpr int kDominanceChecks = 16;

// The states seen: packed keys in one arena, an open-addressing table of node numbers over
// them, each key keeping the node that reached it earliest.
class StateTable {
  public:
    explicit StateTable(std::size_t keySize) : keySize_(keySize), slots_(1u << 16, kEmpty) {}

    const std::uint8_t* Key(int node) const {
        return keys_.data() + static_cast<std::size_t>(node) * keySize_;
    }

    // Adds the key (seeds left out) of a node; false when a node of that key does all it can.
    // Nodes the newcomer does all of are marked dead.
    bool Offer(const std::uint8_t* key, Node node, std::vector<Node>& nodes) {
        if ((keys_count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        std::size_t slot = Hash(key) & (slots_.size() - 1);
        while (slots_[slot] != kEmpty && std::memcmp(Key(slots_[slot]), key, keySize_) != 0) {
            slot = (slot + 1) & (slots_.size() - 1);
        }
        if (slots_[slot] != kEmpty) {
            int checks = 0;
            for (int n = slots_[slot]; n >= 0 && checks < kDominanceChecks;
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
            node.nextSame = slots_[slot];
        } else {
            ++keys_count_;
        }
        slots_[slot] = static_cast<int>(nodes.size());
        keys_.insert(keys_.end(), key, key + keySize_);
        nodes.push_back(node);
        return true;
    }

  private:
    static constexpr int kEmpty = -1;

    std::size_t Hash(const std::uint8_t* key) const {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (std::size_t i = 0; i < keySize_; ++i) {
            h = (h ^ key[i]) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    void Grow() {
        std::vector<int> old = std::move(slots_);
        slots_.assign(old.size() * 2, kEmpty);
        for (const int node : old) {
            if (node == kEmpty) {
                continue;
            }
            std::size_t slot = Hash(Key(node)) & (slots_.size() - 1);
            while (slots_[slot] != kEmpty) {
                slot = (slot + 1) & (slots_.size() - 1);
            }
            slots_[slot] = node;
        }
    }

    std::size_t keySize_;
    std::size_t keys_count_ = 0;
    std::vector<std::uint8_t> keys_;
    std::vector<int> slots_;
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
// expansions.
class WaitTrimmer {
  public:
    WaitTrimmer(const Rules& rules, const StateCodec& codec, const Solution& found, int budget)
        : rules_(rules), codec_(codec), budget_(budget) {
        for (const PlannedPress& press : found.presses) {
            steps_.push_back(press.step);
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
    int budget_;
    std::vector<int> steps_;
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

std::optional<Solution> Search::RunOnce(const std::function<bool(const Solution&)>& accept) {
    const StateCodec codec(model_);
    StateTable table(codec.size());
    std::vector<Node> nodes;
    std::vector<std::uint8_t> key(codec.size());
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
    const auto encode = [&](const BoardState& state) {
        BoardState keyed = state;
        keyed.seeds = 0;
        codec.Encode(keyed, key.data());
    };
    const BoardState start = rules_.Start();
    encode(start);
    Node first;
    first.now = Rules::StartFrame();
    first.seeds = start.seeds;
    table.Offer(key.data(), first, nodes);
    open(0, rules_.MovesStillNeeded(start), false);

    std::vector<Successor> next;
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
        for (const Successor& successor : next) {
            Node node;
            node.now = successor.now;
            node.moves = here.moves + (successor.step >= 0 ? 1 : 0);
            node.seeds = successor.state.seeds;
            node.parent = current;
            node.pressFrame = successor.pressFrame;
            node.step = successor.step;
            if (successor.won) {
                nodes.push_back(node);  // never looked up: a win ends the try
                Solution solution =
                    Trace(nodes, static_cast<int>(nodes.size()) - 1, successor.now - 1);
                nodes.pop_back();
                // The trimming may use every landing the game allows.
                const bool relanding = rules_.landingOnDippingPads();
                rules_.AllowLandingOnDippingPads(true);
                const std::optional<Solution> trimmed =
                    WaitTrimmer(rules_, codec, solution, kTrimBudget)
                        .Run(start, Rules::StartFrame());
                rules_.AllowLandingOnDippingPads(relanding);
                if (trimmed && trimmed->winFrame < solution.winFrame && accept(*trimmed)) {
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
            if (!rules_.Hopeful(successor)) {
                continue;
            }
            encode(successor.state);
            if (table.Offer(key.data(), node, nodes)) {
                open(static_cast<int>(nodes.size()) - 1,
                     node.moves + rules_.MovesStillNeeded(successor.state), successor.step < 0);
            }
        }
    }
}

}  // namespace nw::solve
