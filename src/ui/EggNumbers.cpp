/*
 * Turns each followed egg's world position into a place on the canvas and puts that egg's badge
 * there, with its number. Badge i belongs to entry i of the list from Shells(), so the badges must
 * be kept in that same order. Without its managers, a usable display size or a camera, an update
 * leaves the badges as they were.
 */
#include "ui/EggNumbers.h"

#include <algorithm>
#include <string>

#include <glm/mat4x4.hpp>

#include "board/EggManager.h"
#include "flow/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/Display.h"
#include "platform/core/GameObject.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/TextLabel.h"
#include "player/PlayerController.h"

namespace nw {

// Works on a copy, so the two pushes do not lengthen the manager's own eggRenderer.
std::vector<Ref<MeshRenderer>> EggNumbers::Shells() const {
    std::vector<Ref<MeshRenderer>> shells = em->eggRenderer;
    shells.push_back(pc->playerEggRenderer);
    shells.push_back(pc->playerFakeEggRenderer);
    return shells;
}

const Camera* EggNumbers::MainCamera() {
    // The scene is searched again only when the kept camera is gone, disabled or no longer the
    // main one; the result can still be null, which Update checks.
    if (!camera_ || !camera_->isMain() || !camera_->enabled()) {
        camera_ = Camera::Main(scene());
    }
    return camera_.get();
}

void EggNumbers::Update() {
    const Display* display = services().display;
    const Camera* camera = MainCamera();
    if (!em || !pc || !display || !camera || display->width() <= 0 || display->height() <= 0) {
        return;
    }
    const float width = static_cast<float>(display->width());
    const float height = static_cast<float>(display->height());
    const float scale = Canvas::ScaleFor(display->width(), display->height());
    const glm::mat4 toClip = camera->ViewProjection(width / height);
    // At a canvas scale of 0.5 a badge would be 13 pixels, so it grows by 24 / 13, about 1.85; at
    // scale 1 it already has 26 and stays as it is.
    const float grow = std::max(1.0f, kMinBadgePixels / (kBadgeSize * scale));
    const std::vector<Ref<MeshRenderer>> shells = Shells();
    for (std::size_t i = 0; i < badges.size(); ++i) {
        GameObject* badge = badges[i].get();
        if (!badge) {
            continue;
        }
        const MeshRenderer* shell = i < shells.size() ? shells[i].get() : nullptr;
        const auto& materials = em->eggMaterials;
        // An egg's number is the place of its material in eggMaterials, counted from 1: the third
        // material reads "3". A material outside the list hides the badge.
        const auto worn = shell ? std::find(materials.begin(), materials.end(), shell->material())
                                : materials.end();
        const bool shown = shell && shell->gameObject().activeInHierarchy() &&
                           worn != materials.end() && gm && gm->inGame;
        badge->SetActive(shown);
        if (!shown) {
            continue;
        }
        const glm::vec4 clip =
            toClip * glm::vec4(shell->gameObject().worldPosition() + glm::vec3(0, kLift, 0), 1);
        // The divide by w gives -1 to 1 across the window. In one 1280 pixels wide at scale 0.5,
        // an x of 0 becomes 640 pixels, or 1280 canvas units.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Canvas units from the bottom-left corner, y up.
        badge->SetLocalPosition(
            {(ndc.x + 1.0f) * 0.5f * width / scale, (ndc.y + 1.0f) * 0.5f * height / scale, 0.0f});
        badge->SetLocalScale({grow, grow, 1.0f});
        badge->child(0).GetComponent<TextLabel>()->SetText(
            std::to_string(worn - materials.begin() + 1));
    }
}

}  // namespace nw
