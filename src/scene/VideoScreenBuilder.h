#pragma once
// Builds the screen the desktop's rewarded video plays on: over everything, hidden until a
// video starts.

#include "platform/core/Ref.h"

namespace nw {

class AdVideoScreen;
class Scene;
class SceneAssets;

class VideoScreenBuilder {
  public:
    static Ref<AdVideoScreen> Build(Scene& scene, const SceneAssets& assets);
};

}  // namespace nw
