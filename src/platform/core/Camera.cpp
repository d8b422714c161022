/*
 * Builds the world-to-clip matrix from the camera's size, framing and object transform, and picks
 * the scene's active main camera.
 */
#include "platform/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace nw {

glm::mat4 Camera::ViewProjection(float aspect) const {
    // With size 5, zoom 2 and aspect 1.5, the half-height is 10 and the half-width 15.
    const float halfHeight = orthographicSize_ * framingZoom_;
    const float halfWidth = halfHeight * aspect;
    const glm::vec2 c = framingShift_;
    const glm::mat4 projection = glm::ortho(c.x - halfWidth, c.x + halfWidth, c.y - halfHeight,
                                            c.y + halfHeight, kNearClip, kFarClip);
    // GL's eye space looks down -z.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // Applied right to left: world to camera space, z flip, projection. A point 10 units ahead
    // goes from z = 10 to -10, in front of the eye for glm::ortho.
    return projection * mirror * glm::inverse(gameObject().worldMatrix());
}

Camera* Camera::Main(const Scene& scene) {
    for (const Ref<Camera>& ref : scene.cameras()) {
        Camera* camera = ref.get();
        if (camera && camera->isMain_ && camera->enabled() &&
            camera->gameObject().activeInHierarchy()) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace nw
