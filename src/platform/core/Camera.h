#pragma once
// A camera on a scene object; it looks along the object's forward axis. The game uses an
// orthographic camera, sized by the half-height of the view in world units.
//
// The framing zooms the view out by a factor (1 shows what the size says, 2 twice as much)
// and moves its centre along the camera's own right and up, in world units, so that a
// presentation component can fit the picture to the window while the game's size stays what
// the game set.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace nw {

class Camera : public Component {
  public:
    static constexpr float kNearClip = 0.3f;
    static constexpr float kFarClip = 2000.0f;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    bool isMain() const { return isMain_; }
    void SetMain(bool main) { isMain_ = main; }

    float framingZoom() const { return framingZoom_; }
    glm::vec2 framingShift() const { return framingShift_; }
    void SetFraming(float zoom, glm::vec2 shift) {
        framingZoom_ = zoom > 0.0f ? zoom : 1.0f;
        framingShift_ = shift;
    }

    // World to clip space for a target of that aspect (width / height), framing included.
    // The scene's world is left-handed: the camera looks along its local +z with +y up and +x
    // to the right on screen.
    glm::mat4 ViewProjection(float aspect) const;

    // The first active camera of the scene marked main, in creation order; null when none.
    static Camera* Main(const Scene& scene);

  private:
    float orthographicSize_ = 5.0f;
    bool isMain_ = false;
    float framingZoom_ = 1.0f;
    glm::vec2 framingShift_{0.0f};
};

}  // namespace nw
