#pragma once
// Builds an animation clip in a few readable lines:
//
//   ClipBuilder("Pad_dip", 1.5f)
//       .Event(0.0f, "DipSound")
//       .Move("Pad", {{0.0f, {0, 0, 0}}, {0.5f, {0, -3, 0}}})
//       .Build();

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/core/AnimationClip.h"

namespace nw {

class ClipBuilder {
  public:
    using Key = std::pair<float, glm::vec3>;
    using Step = std::pair<float, bool>;

    ClipBuilder(std::string name, float length);

    ClipBuilder& Loop();
    ClipBuilder& Event(float time, std::string function);
    // Tracks of one node: `path` is a descendant of the animated object ("Model/Body").
    ClipBuilder& Move(std::string path, std::initializer_list<Key> keys);
    ClipBuilder& Turn(std::string path, std::initializer_list<Key> keys);
    ClipBuilder& Scale(std::string path, std::initializer_list<Key> keys);
    ClipBuilder& Show(std::string path, std::initializer_list<Step> steps);
    // Holds a node still for the whole clip.
    ClipBuilder& HoldPosition(std::string path, const glm::vec3& position);
    ClipBuilder& HoldAngles(std::string path, const glm::vec3& angles);
    ClipBuilder& HoldScale(std::string path, const glm::vec3& scale);

    std::shared_ptr<const AnimationClip> Build();

  private:
    ClipBuilder& Track(std::string path, TrackProperty property, std::initializer_list<Key> keys);

    AnimationClip clip_;
};

}  // namespace nw
