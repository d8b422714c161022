#include "platform/core/Camera.h"

#include "platform/core/Scene.h"

namespace nw {

Camera* Camera::Main(const Scene& scene) {
    for (Camera* camera : scene.FindComponents<Camera>()) {
        if (camera->isMain_ && camera->enabled()) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace nw
