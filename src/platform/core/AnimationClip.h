#pragma once
// Animation data built by src/scene: clips with events and the tracks that move child nodes.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace nw {

// A call of a named entry point on the animated object's components, at a time of the clip.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
};

enum class TrackProperty { Position, EulerAngles, Scale, Active };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};  // Active tracks read x: at least 0.5 is active
};

// Moves one node: the animated object itself (empty path) or a descendant ("Model/Shell").
// Values between keyframes are interpolated linearly; Active steps.
struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // in time order
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // any order; fired in time order
    std::vector<AnimationTrack> tracks;
};

}  // namespace nw
