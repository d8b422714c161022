/*
 * Runs a controller's state machine over animation clips: it follows transitions, fires clip
 * events and poses the nodes. Advance drives a frame, and its order matters: ordinary transitions,
 * then time, events, pose, and last the transitions that wait for the clip's end. Parameters live
 * in values_, parallel to the controller's parameter list, and are refilled by Restart. Every
 * state change goes through Enter, whose entries_ counter lets running code notice that an event
 * callback has switched the state.
 */
#include "platform/core/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace nw {

namespace {
// A clip looping so fast that a frame crosses more than this many events is broken scene data;
// the cap keeps such a clip from stalling the frame.
constexpr std::size_t kMaxEventsPerFrame = 256;

// Float frame times summed over many frames drift; the slack keeps an event at 0.5 s from
// slipping a frame, and shifting both ends of the span by it keeps one from firing twice.
constexpr double kTimeSlack = 1e-6;

// The span excludes its start and includes its end, so adjoining frames share no event. With an
// event at 0.5 and a frame ending at 0.4999995, it fires now; the next frame starts there and
// needs a time above 0.5000005, so it does not fire again. includeFrom lets an event at time 0
// fire in a state's first frame.
bool Crossed(double t, double from, double to, bool includeFrom) {
    const bool afterStart = includeFrom ? t >= from : t > from + kTimeSlack;
    return afterStart && t <= to + kTimeSlack;
}

// Times outside the keys hold the first or last value. Between keys at 0 s with value 0 and 2 s
// with value 10, time 0.5 gives a = 0.25 and the value 2.5.
glm::vec3 Sample(const AnimationTrack& track, double t) {
    const auto& keys = track.keys;
    if (keys.empty()) {
        return glm::vec3(0.0f);
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than t. The two checks above ensure that it exists and has a key
    // before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double time, const Keyframe& key) { return time < key.time; });
    auto prev = std::prev(next);
    if (track.property == TrackProperty::Active) {
        return prev->value;  // activity steps, it does not blend
    }
    const float span = next->time - prev->time;
    const float a = span > 0.0f ? static_cast<float>((t - prev->time) / span) : 1.0f;
    return prev->value + (next->value - prev->value) * a;
}
}  // namespace

void Animator::Awake() {
    scene().AddAnimator(*this);
}

// Enabling again starts from the default state and discards earlier parameter values.
void Animator::OnEnable() {
    Restart();
}

void Animator::Restart() {
    if (!controller_) {
        return;
    }
    values_.clear();
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        // Triggers start unset whatever their default value says.
        values_.push_back(parameter.kind == ParameterKind::Bool && parameter.defaultValue);
    }
    // -1 means no state. It stays so when the controller has no states, and Advance and clip()
    // then have nothing to work on.
    state_ = -1;
    if (!controller_->states().empty()) {
        Enter(controller_->defaultState());
    }
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it, or
// Restart refills the values. Unknown names and parameters of another kind are ignored.
void Animator::SetTrigger(std::string_view name) {
    if (!controller_ || !isActiveAndEnabled()) {
        return;
    }
    if (auto index = controller_->FindParameter(name);
        index && controller_->parameters()[*index].kind == ParameterKind::Trigger) {
        values_[*index] = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (!controller_ || !isActiveAndEnabled()) {
        return;
    }
    if (auto index = controller_->FindParameter(name);
        index && controller_->parameters()[*index].kind == ParameterKind::Trigger) {
        values_[*index] = false;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!controller_ || !isActiveAndEnabled()) {
        return;
    }
    if (auto index = controller_->FindParameter(name);
        index && controller_->parameters()[*index].kind == ParameterKind::Bool) {
        values_[*index] = value;
    }
}

// Unlike the setters, this also answers while the object is inactive; before the first Restart
// values_ is empty and the answer is false.
bool Animator::GetBool(std::string_view name) const {
    if (!controller_ || values_.empty()) {
        return false;
    }
    auto index = controller_->FindParameter(name);
    return index && controller_->parameters()[*index].kind == ParameterKind::Bool &&
           values_[*index];
}

// Jumps without testing conditions or clearing triggers. Naming the current state starts it again
// from time 0.
void Animator::Play(std::string_view stateName) {
    if (!controller_ || !isActiveAndEnabled()) {
        return;
    }
    if (auto state = controller_->FindState(stateName)) {
        Enter(*state);
    }
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) {
        return {};
    }
    return controller_->states()[static_cast<std::size_t>(state_)].name;
}

const AnimationClip* Animator::clip() const {
    if (!controller_ || state_ < 0) {
        return nullptr;
    }
    return controller_->states()[static_cast<std::size_t>(state_)].clip.get();
}

// Needs a current clip and a track index within it, as Enter sizes trackNodes_ to that clip's
// tracks.
GameObject* Animator::TrackNode(std::size_t track) {
    const AnimationTrack& info = clip()->tracks[track];
    if (info.path.empty()) {
        return &gameObject();
    }
    // Looked up by name once per state entry, not every frame; a node that is missing or was
    // destroyed is looked up again.
    Ref<GameObject>& node = trackNodes_[track];
    if (!node) {
        node = gameObject().Find(info.path);
    }
    return node.get();
}

// Entering the same state again also resets its time and raises entries_, so callers compare the
// counter rather than state_.
void Animator::Enter(int state) {
    state_ = state;
    trackNodes_.clear();
    if (const AnimationClip* entered = clip()) {
        trackNodes_.resize(entered->tracks.size());
    }
    stateTime_ = 0.0;
    freshlyEntered_ = true;
    ++entries_;
}

// All conditions must hold, and a transition with none holds at once. For a trigger only its being
// set counts; condition.value is not read.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        const int index = condition.index;
        const AnimatorParameter& parameter =
            controller_->parameters()[static_cast<std::size_t>(index)];
        const bool value = values_[static_cast<std::size_t>(index)];
        if (parameter.kind == ParameterKind::Trigger ? !value : value != condition.value) {
            return false;
        }
    }
    return true;
}

// Called only for the transition being taken, so triggers tested by rejected transitions stay set
// for later.
void Animator::Consume(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.index);
        if (controller_->parameters()[index].kind == ParameterKind::Trigger) {
            values_[index] = false;
        }
    }
}

// Takes at most one transition per call, the first in list order within each pass that holds.
// atClipEnd selects which of the two kinds is considered.
bool Animator::TryTransition(bool atClipEnd) {
    // Transitions from any state are checked before those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : controller_->transitions()) {
            const bool fromAny = transition.from == AnimatorTransition::kAnyState;
            if ((pass == 0) != fromAny || transition.atClipEnd != atClipEnd) {
                continue;
            }
            if (!fromAny && transition.from != state_) {
                continue;
            }
            if (fromAny && transition.to == state_ && !transition.canTransitionToSelf) {
                continue;
            }
            if (Holds(transition)) {
                Consume(transition);
                Enter(transition.to);
                return true;
            }
        }
    }
    return false;
}

// Gathers the due events first and then sends them by time; events due at the same time keep their
// gathering order.
void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimationClip* current = clip();
    if (!current || current->events.empty()) {
        return;
    }
    struct Due {
        double at;
        std::size_t event;
    };
    std::vector<Due> due;
    // A looping clip of length 0 is handled as non-looping, since the loop arithmetic below
    // divides by the length and steps by it.
    const bool loops = current->loop && current->length > 0.0f;
    for (std::size_t i = 0; i < current->events.size(); ++i) {
        const double t = current->events[i].time;
        if (!loops) {
            if (Crossed(t, from, to, includeFrom)) {
                due.push_back({t, i});
            }
            continue;
        }
        // Each loop repeats the event at t + k x length.
        const double length = current->length;
        // Occurrences before the state began (negative k) never happened.
        const double k = std::max(0.0, std::ceil((from - t) / length) - 1.0);
        for (double at = t + k * length; at <= to + kTimeSlack && due.size() < kMaxEventsPerFrame;
             at += length) {
            if (Crossed(at, from, to, includeFrom)) {
                due.push_back({at, i});
            }
        }
    }
    if (due.empty()) {
        return;
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    const std::uint64_t entriesBefore = entries_;
    const std::string objectName = gameObject().name();
    for (const Due& entry : due) {
        const std::string function = current->events[entry.event].function;
        if (!gameObject().SendMessage(function)) {
            services().log->Error("animation event " + function + " of " + objectName +
                                  " has no receiver");
        }
        if (entries_ != entriesBefore || !isActiveAndEnabled()) {
            return;  // the event switched the state or stopped the object: the rest is moot
        }
    }
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0) {
        return;
    }
    TryTransition(false);
    // Read after TryTransition, which may have entered another state; the whole frame time then
    // goes to the new one.
    const AnimationClip* current = clip();
    const double from = stateTime_;
    const bool includeFrom = freshlyEntered_;
    freshlyEntered_ = false;
    double to = stateTime_ + seconds;
    if (current && !current->loop) {
        // Stops at the end exactly: 0.95 plus 0.1 in a clip of length 1 gives 1. Later frames then
        // span 1 to 1, so an event at the end is not repeated.
        to = std::min(to, static_cast<double>(current->length));
    }
    stateTime_ = to;
    const std::uint64_t entriesBefore = entries_;
    FireEvents(from, to, includeFrom);
    // After a switch, the pose is that of the new state at its start, and the end check below is
    // left out because current belongs to the old state.
    if (entries_ != entriesBefore || !isActiveAndEnabled()) {
        ApplyPose();
        return;
    }
    ApplyPose();  // the clip's last pose shows even when it hands over at its end
    // A state without a clip counts as finished at once, while a looping clip never does, so its
    // atClipEnd transitions are not tried.
    if (!current || (!current->loop && stateTime_ >= current->length)) {
        TryTransition(true);
    }
}

void Animator::ApplyPose() {
    const AnimationClip* current = clip();
    if (!current) {
        return;
    }
    double t = stateTime_;
    if (current->loop && current->length > 0.0f) {
        // stateTime_ itself keeps growing across loops, as FireEvents needs; only the pose time
        // wraps, so 2.25 in a clip of length 1 samples 0.25.
        t = std::fmod(t, static_cast<double>(current->length));
    }
    for (std::size_t i = 0; i < current->tracks.size(); ++i) {
        const AnimationTrack& track = current->tracks[i];
        GameObject* node = TrackNode(i);
        if (!node) {
            continue;  // a track for a node this object lacks moves nothing
        }
        const glm::vec3 value = Sample(track, t);
        switch (track.property) {
            case TrackProperty::Position:
                node->SetLocalPosition(value);
                break;
            case TrackProperty::EulerAngles:
                node->SetLocalEulerAngles(value);
                break;
            case TrackProperty::Scale:
                node->SetLocalScale(value);
                break;
            case TrackProperty::Active:
                // An Active track that resolves to the animated object itself is ignored, so a
                // clip cannot switch off its own object this way.
                if (node != &gameObject()) {
                    node->SetActive(value.x >= 0.5f);
                }
                break;
        }
    }
}

}  // namespace nw
