/*
 * Collects the name, length, events and tracks of one animation clip through chained calls, then
 * hands the clip out as a shared constant. The length is fixed first, since events are checked
 * against it. Move, Turn and Scale differ just in the property they pass to Track, and the Hold
 * methods are their one-key forms. Build comes last, because it moves the clip out of the builder.
 */
#include "scene/ClipBuilder.h"

#include <algorithm>
#include <cassert>

namespace nw {

ClipBuilder::ClipBuilder(std::string name, float length) {
    assert(length >= 0.0f);
    clip_.name = std::move(name);
    clip_.length = length;
}

ClipBuilder& ClipBuilder::Loop() {
    clip_.loop = true;
    return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string function) {
    // Both ends count as inside: a clip of length 1.5 takes events at 0 and at 1.5, and a clip of
    // length 0 takes them at 0 alone.
    assert(time >= 0.0f && time <= clip_.length && "an event outside its clip never fires");
    clip_.events.push_back({time, std::move(function)});
    return *this;
}

ClipBuilder& ClipBuilder::Track(std::string path, TrackProperty property,
                                std::initializer_list<Key> keys) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    for (const auto& [time, value] : keys) {
        track.keys.push_back({time, value});
    }
    // Keys must come in time order, though two may share a time: 0, 0.5, 0.5 passes, while 0.5,
    // 0.2 stops a debug build.
    assert(std::is_sorted(track.keys.begin(), track.keys.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }));
    clip_.tracks.push_back(std::move(track));
    return *this;
}

ClipBuilder& ClipBuilder::Move(std::string path, std::initializer_list<Key> keys) {
    return Track(std::move(path), TrackProperty::Position, keys);
}

ClipBuilder& ClipBuilder::Turn(std::string path, std::initializer_list<Key> keys) {
    return Track(std::move(path), TrackProperty::EulerAngles, keys);
}

ClipBuilder& ClipBuilder::Scale(std::string path, std::initializer_list<Key> keys) {
    return Track(std::move(path), TrackProperty::Scale, keys);
}

ClipBuilder& ClipBuilder::Show(std::string path, std::initializer_list<Step> steps) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = TrackProperty::Active;
    for (const auto& [time, shown] : steps) {
        // Tracks store vectors, so a yes or no is written as 1 or 0 in all three components.
        track.keys.push_back({time, glm::vec3(shown ? 1.0f : 0.0f)});
    }
    clip_.tracks.push_back(std::move(track));
    return *this;
}

ClipBuilder& ClipBuilder::HoldPosition(std::string path, const glm::vec3& position) {
    // A single key at time 0 leaves nothing to blend towards.
    return Move(std::move(path), {{0.0f, position}});
}

ClipBuilder& ClipBuilder::HoldAngles(std::string path, const glm::vec3& angles) {
    return Turn(std::move(path), {{0.0f, angles}});
}

ClipBuilder& ClipBuilder::HoldScale(std::string path, const glm::vec3& scale) {
    return Scale(std::move(path), {{0.0f, scale}});
}

std::shared_ptr<const AnimationClip> ClipBuilder::Build() {
    return std::make_shared<const AnimationClip>(std::move(clip_));
}

}  // namespace nw
