#pragma once
// A camera on a scene object; it looks along the object's forward axis. The game uses an
// orthographic camera, sized by the half-height of the view in world units.

#include "platform/core/Component.h"

namespace nw {

class Camera : public Component {
  public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    bool isMain() const { return isMain_; }
    void SetMain(bool main) { isMain_ = main; }

    // The first active camera of the scene marked main, in creation order; null when none.
    static Camera* Main(const Scene& scene);

  private:
    float orthographicSize_ = 5.0f;
    bool isMain_ = false;
};

}  // namespace nw
