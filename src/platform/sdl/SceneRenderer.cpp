/*
 * Draws a scene and its 2D overlay into a framebuffer with OpenGL. The draw list collected from
 * the scene becomes one sorted instance buffer, cut into batches that DrawView draws as solid
 * meshes, water, shadows and translucent meshes, in that order. Depending on the quality this goes
 * straight to the target or through a surface that Present copies over before the overlay goes on
 * top. When frames are kept, RenderIfChanged hashes overlay and view first and may skip the
 * drawing. CollectView must run before ViewHash and RenderView, which both read drawList_.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Display.h"
#include "platform/core/Log.h"
#include "platform/core/Material.h"
#include "platform/core/Scene.h"
#include "platform/sdl/FrameHash.h"
#include "platform/sdl/ShaderSources.h"

namespace nw {

namespace {

// The light: from above, behind and to one side of the starting view; warm sun, cool sky.
const glm::vec3 kToLight = glm::normalize(glm::vec3(0.3f, 1.0f, -0.55f));
const glm::vec3 kLightColour{0.64f, 0.61f, 0.56f};
const glm::vec3 kSkyAmbient{0.46f, 0.49f, 0.55f};
const glm::vec3 kGroundAmbient{0.30f, 0.28f, 0.27f};
const glm::vec4 kShadowColour{0.04f, 0.07f, 0.10f, 0.42f};
// Water time wraps so float sines keep their precision over a long session.
constexpr double kWaterTimeWrap = 3600.0;
// An alpha of 0.998 is drawn as translucent, 1.0 as solid; the small gap absorbs rounding in a
// colour meant to be opaque.
constexpr float kOpaqueAlpha = 0.999f;

// Directions of the mesh's normals in the world: the cofactor matrix of the world matrix's
// 3x3 part (inverse transpose scaled by the determinant), sign-corrected so a mirrored node's
// normals still point out. Unlike the inverse it exists for a node squashed flat.
glm::mat3 NormalMatrix(const glm::mat4& world, float* determinant) {
    const glm::vec3 c0(world[0]);
    const glm::vec3 c1(world[1]);
    const glm::vec3 c2(world[2]);
    // A node scaled by (1, 0, 1) has no inverse, but its cofactor columns are (0, 0, 0), (0, 1, 0)
    // and (0, 0, 0): an upward normal stays upward. The lengths are not kept at 1, only the
    // directions count.
    glm::mat3 cofactor(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
    *determinant = glm::dot(c0, glm::cross(c1, c2));
    // The caller gets the determinant as well, because its sign also decides the winding in
    // BuildInstances.
    return *determinant < 0.0f ? -cofactor : cofactor;
}

MeshInstance MakeInstance(const DrawItem& item, float* determinant) {
    MeshInstance instance{};
    std::memcpy(instance.world, glm::value_ptr(item.world), sizeof(instance.world));
    const glm::mat3 normal = NormalMatrix(item.world, determinant);
    std::memcpy(instance.normal, glm::value_ptr(normal), sizeof(instance.normal));
    const Color& colour = item.material->color();
    instance.colour[0] = colour.r;
    instance.colour[1] = colour.g;
    instance.colour[2] = colour.b;
    instance.colour[3] = colour.a;
    return instance;
}

float WaterTime(const Scene& scene) {
    // The wrap is done in double before narrowing to float: 3725.5 becomes 125.5. Narrowing first
    // would already have lost the small steps.
    return static_cast<float>(std::fmod(scene.time().unscaledTime, kWaterTimeWrap));
}

// BuildInstances sorts by this declaration order, so it sets how the groups lie in the instance
// buffer; the drawing order itself is set in DrawView.
enum class Pass { Solid, Water, Translucent };

Pass PassOf(const Material& material) {
    // Asked before the alpha, so see-through water stays in the water pass and is not depth-sorted
    // with the translucent meshes.
    if (material.kind() == MaterialKind::Water) {
        return Pass::Water;
    }
    return material.color().a < kOpaqueAlpha ? Pass::Translucent : Pass::Solid;
}

}  // namespace

// Levels beyond either end get the look of that end. The lowest level returns early, so its wave
// height and shimmer stay at the struct's defaults; the highest builds on the middle look and
// overrides only some of it.
QualityLook QualityLook::ForLevel(int quality) {
    QualityLook look;
    if (quality <= Display::kMinQuality) {
        look.resolutionScale = 0.5f;
        look.shadows = false;
        return look;
    }
    look.waveHeight = 0.45f;
    look.shimmer = 0.5f;
    if (quality >= Display::kMaxQuality) {
        look.samples = 4;
        look.shimmer = 0.65f;
        look.glint = 0.9f;
    }
    return look;
}

struct SceneRenderer::Programs {
    ShaderProgram solid;
    ShaderProgram water;
    ShaderProgram shadow;
};

Result<std::unique_ptr<SceneRenderer>, std::string> SceneRenderer::Create(ShaderDialect dialect) {
    auto solid =
        ShaderProgram::Build("scene", shaders::kSceneVertex, shaders::kSceneFragment, dialect);
    if (!solid) {
        return Fail(solid.error());
    }
    // The same sources as the solid program, compiled with kWaterDefine, so a change to the scene
    // shaders reaches both.
    auto water = ShaderProgram::Build("water", shaders::kSceneVertex, shaders::kSceneFragment,
                                      dialect, shaders::kWaterDefine);
    if (!water) {
        return Fail(water.error());
    }
    auto shadow =
        ShaderProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, dialect);
    if (!shadow) {
        return Fail(shadow.error());
    }
    auto painter = OverlayPainter::Create(dialect);
    if (!painter) {
        return Fail(painter.error());
    }
    // Made only after the shaders and the painter succeeded. From here on a failure returns
    // through the destructor, which releases the buffers and the vertex array.
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    renderer->programs_ = std::make_unique<Programs>(
        Programs{std::move(solid).value(), std::move(water).value(), std::move(shadow).value()});
    renderer->painter_ = std::move(painter).value();
    renderer->meshes_ = std::make_unique<MeshLibrary>();
    glGenBuffers(1, &renderer->instanceBuffer_);

    // Shadows: one shared quad of corners, and a spot (centre, radius) per instance.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &renderer->shadowArray_);
    glGenBuffers(1, &renderer->shadowCorners_);
    glGenBuffers(1, &renderer->shadowSpots_);
    glBindVertexArray(renderer->shadowArray_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->shadowCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at this call, so each
    // bind must come right before its own pointer call.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->shadowSpots_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Attribute 1 advances once per instance rather than per vertex: all six corners of a quad
    // read the same spot.
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // GL holds an error until it is read, so this check also reports one left unread by an earlier
    // call, not just by the lines above.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        return Fail("the renderer's GL set-up failed (GL error " + std::to_string(error) + ")");
    }
    return renderer;
}

// Deleting GL objects needs their context, so the renderer must be destroyed while that context is
// still current.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowCorners_);
    glDeleteBuffers(1, &shadowSpots_);
    glDeleteVertexArrays(1, &shadowArray_);
}

glm::mat4 SceneRenderer::ViewProjection(const Camera& camera, float aspect) {
    return camera.ViewProjection(aspect);
}

bool SceneRenderer::Render(const Scene& scene, const FrameTarget& target) {
    const Display* display = scene.services().display;
    // Without a display service the scene is drawn at level 1.
    return Render(scene, target, display ? display->qualityLevel() : 1);
}

bool SceneRenderer::Render(const Scene& scene, const FrameTarget& target, int quality) {
    // Cleared before any early return, so a frame that is not drawn reports no draw calls or
    // uploads from the one before.
    stats_ = {};
    if (target.width <= 0 || target.height <= 0) {
        return false;  // a minimised window
    }
    const QualityLook look = QualityLook::ForLevel(quality);
    // The return value tells the caller whether the target was drawn. This path may answer false
    // for a target of valid size; the plain path below draws every time.
    if (keepFrames_) {
        return RenderIfChanged(scene, target, quality, look);
    }
    CollectView(scene);
    RenderView(scene, target, look);
    DrawOverlay(target);
    return true;
}

void SceneRenderer::SetKeepFrames(bool keep) {
    keepFrames_ = keep;
    // Done even when the setting does not change, so a frame recorded earlier is not compared with
    // what comes next.
    ForgetShownFrame();
}

void SceneRenderer::ForgetShownFrame() {
    shown_ = {};
}

// The window's frame: drawn only when it would differ from the one shown, and behind a menu
// no oftener than kMenuViewRate unless the menu itself changes.
bool SceneRenderer::RenderIfChanged(const Scene& scene, const FrameTarget& target, int quality,
                                    const QualityLook& look) {
    // The hook runs here to be hashed and again in DrawOverlay if the frame is drawn, so it must
    // give the same quads both times.
    painter_->BeginFingerprint(target.width, target.height);
    if (overlayHook_) {
        overlayHook_(*painter_);
    }
    const OverlayPainter::Fingerprint overlay = painter_->EndFingerprint();

    CollectView(scene);
    const Camera* camera = Camera::Main(scene);
    const float aspect = static_cast<float>(target.width) / static_cast<float>(target.height);
    // With no camera a zero matrix is hashed in its place, so a camera appearing or vanishing
    // changes the view hash.
    const glm::mat4 viewProjection = camera ? ViewProjection(*camera, aspect) : glm::mat4(0.0f);
    const std::uint64_t view = ViewHash(scene, look, viewProjection);
    const double now = scene.time().unscaledTime;
    // Another framebuffer, size or quality makes both parts count as changed, whatever their
    // hashes say.
    const bool sameScreen = shown_.valid && shown_.target == target && shown_.quality == quality;
    const bool viewChanged = !sameScreen || view != shown_.view;
    const bool overlayChanged = !sameScreen || overlay.hash != shown_.overlay;
    // Behind a menu the board moves on at a slower pace (the title's camera turn, the water, the
    // bird at rest): the frame shown stands in for it until the next refresh.
    const double sinceDrawn = now - shown_.drawnAt;
    // With a rate of 10, for example, a changed view would wait until 0.1 has passed since the
    // last drawing. A negative difference, from a clock that was set back, ends the wait at once
    // instead of freezing the view.
    const bool viewWaits =
        overlay.menuOverView && sameScreen && sinceDrawn >= 0.0 && sinceDrawn < 1.0 / kMenuViewRate;
    // A skipped frame leaves shown_ alone, so a view change that is waiting is still seen as a
    // change later. When only the overlay changed, the view is drawn again too, since both end up
    // in the same target.
    if (!overlayChanged && (!viewChanged || viewWaits)) {
        return false;
    }
    RenderView(scene, target, look);
    DrawOverlay(target);
    // What was drawn, which may differ from the fingerprint when the overlay made its textures.
    shown_ = {true, target, quality, view, painter_->fingerprint().hash, now};
    return true;
}

void SceneRenderer::CollectView(const Scene& scene) {
    drawList_.Collect(scene, kShadowHeight);
    // TakeNewUnknown is called even when there is no log. The message then names the whole
    // unknownMeshes() list, not just the newcomers.
    if (drawList_.TakeNewUnknown() && scene.services().log) {
        std::string names;
        for (const std::string& name : drawList_.unknownMeshes()) {
            names += (names.empty() ? "" : ", ") + name;
        }
        scene.services().log->Error("renderer: meshes that are not primitives are not drawn: " +
                                    names);
    }
}

// Everything the collected view's pixels depend on.
std::uint64_t SceneRenderer::ViewHash(const Scene& scene, const QualityLook& look,
                                      const glm::mat4& viewProjection) const {
    // Whatever DrawView comes to depend on must be added here, or a change in it will not show
    // while frames are kept. The light and shadow colours are constants and need no hashing; the
    // quality is compared separately in RenderIfChanged.
    FrameHash hash;
    hash.Add(viewProjection);
    hash.Add(clearColour_);
    bool water = false;
    for (const DrawItem& item : drawList_.items()) {
        hash.Add(item.mesh);
        hash.Add(item.world);
        hash.Add(item.material->color());
        hash.Add(item.material->kind());
        water = water || item.material->kind() == MaterialKind::Water;
    }
    for (const ShadowSpot& spot : drawList_.shadows()) {
        hash.Add(spot);
    }
    // The same wave height test decides in SetFrameUniforms whether the shader gets the time. With
    // still water the time stays out of the hash, so a resting scene can be skipped.
    if (water && look.waveHeight > 0.0f) {
        hash.Add(WaterTime(scene));  // moving water moves every frame
    }
    return hash.value();
}

// Draws the collected view into the target, through the quality's surface when it has one.
void SceneRenderer::RenderView(const Scene& scene, const FrameTarget& target,
                               const QualityLook& look) {
    const Framebuffer* surface = ViewSurface(target, look);
    const FrameTarget view =
        surface ? FrameTarget{surface->id(), surface->width(), surface->height()} : target;
    DrawView(scene, view, look);
    if (surface) {
        Present(*surface, target);
    }
}

// The framebuffer the 3D view is drawn into, or null to draw straight into the target.
const Framebuffer* SceneRenderer::ViewSurface(const FrameTarget& target, const QualityLook& look) {
    if (look.resolutionScale >= 1.0f && look.samples <= 1) {
        return nullptr;
    }
    // At half scale a 1281 x 720 target gives 641 x 360, as lround takes 640.5 up. The lower bound
    // of 1 keeps a tiny target from asking for an empty surface.
    const int width =
        std::max(1, static_cast<int>(std::lround(target.width * look.resolutionScale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(target.height * look.resolutionScale)));
    // Only multisampled or not is compared, not the exact count: a surface reporting 2 samples
    // still fits a look that asks for 4.
    const bool fits = surface_.valid() && surface_.width() == width &&
                      surface_.height() == height && (surface_.samples() > 1) == (look.samples > 1);
    if (!fits) {
        auto made = Framebuffer::Create(width, height, look.samples);
        if (!made) {
            surface_ = Framebuffer();
            return nullptr;  // the driver cannot: draw at full size, unsampled, instead
        }
        surface_ = std::move(made).value();
    }
    // Points at the renderer's own member, which is kept between frames and replaced when the size
    // or the sampling no longer fits.
    return &surface_;
}

void SceneRenderer::DrawView(const Scene& scene, const FrameTarget& surface,
                             const QualityLook& look) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    // glClear obeys the scissor box and the depth and colour masks, so all three are reset first;
    // a leftover depth mask would keep old depths in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColour_.r, clearColour_.g, clearColour_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = Camera::Main(scene);
    // The clear has already happened, so a scene without a camera shows the plain background.
    if (!camera) {
        return;
    }
    stats_.hadCamera = true;
    const glm::mat4 cameraWorld = camera->gameObject().worldMatrix();
    // The camera looks along its own +z axis, the third column of its world matrix.
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraWorld[2]));
    const float aspect = static_cast<float>(surface.width) / static_cast<float>(surface.height);
    const glm::mat4 viewProjection = ViewProjection(*camera, aspect);

    // Must come before the first DrawBatches: it fills the batch lists as well as the buffer they
    // index.
    BuildInstances(glm::vec3(cameraWorld[3]), forward);

    const float time = WaterTime(scene);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    SetFrameUniforms(programs_->solid, viewProjection, -forward, look, time);
    DrawBatches(solid_);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Water blends but still writes depth, so shadows and translucent meshes that lie behind it
    // are hidden.
    SetFrameUniforms(programs_->water, viewProjection, -forward, look, time);
    DrawBatches(water_);

    // Shadows and translucent meshes are tested against the depth but do not write it, so
    // overlapping ones blend instead of cutting each other off.
    glDepthMask(GL_FALSE);
    if (look.shadows) {
        glUseProgram(programs_->shadow.id());
        glUniformMatrix4fv(programs_->shadow.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform4fv(programs_->shadow.Uniform("uShadowColour"), 1, glm::value_ptr(kShadowColour));
        DrawShadows();
    }
    // Uniforms belong to their program, so the values set for the solid pass still hold and need
    // no second SetFrameUniforms.
    glUseProgram(programs_->solid.id());
    DrawBatches(translucent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Fills the instance buffer: solid meshes grouped by mesh, then water, then translucent
// meshes from far to near; each group cut into batches of one mesh and one winding.
void SceneRenderer::BuildInstances(const glm::vec3& cameraPosition,
                                   const glm::vec3& cameraForward) {
    struct Keyed {
        Pass pass;
        float order;  // mesh for grouped passes, -depth for the sorted one
        bool mirrored;
        MeshInstance instance;
        int mesh;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(drawList_.items().size());
    for (const DrawItem& item : drawList_.items()) {
        float determinant = 0.0f;
        MeshInstance instance = MakeInstance(item, &determinant);
        const Pass pass = PassOf(*item.material);
        // Distance along the viewing direction, measured at the node's origin rather than at its
        // nearest point.
        const float depth = glm::dot(glm::vec3(item.world[3]) - cameraPosition, cameraForward);
        // Negated so that an ascending sort draws far before near: depths 8 and 3 become -8 and
        // -3.
        const float order = pass == Pass::Translucent ? -depth : static_cast<float>(item.mesh);
        keyed.push_back({pass, order, determinant < 0.0f, instance, item.mesh});
    }
    // Equal keys keep the draw list's order, so an unchanged list gives the same bytes and the
    // upload below can be skipped.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.pass != b.pass) {
            return a.pass < b.pass;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.mirrored < b.mirrored;
    });
    instances_.clear();
    solid_.clear();
    water_.clear();
    translucent_.clear();
    for (const Keyed& entry : keyed) {
        std::vector<Batch>& batches = entry.pass == Pass::Solid   ? solid_
                                      : entry.pass == Pass::Water ? water_
                                                                  : translucent_;
        // Sorted solid meshes 0, 0, 2 give two batches: mesh 0 from instance 0 with count 2, and
        // mesh 2 from instance 2 with count 1. Translucent meshes are ordered by depth, so one
        // mesh may be spread over several batches.
        if (batches.empty() || batches.back().mesh != entry.mesh ||
            batches.back().mirrored != entry.mirrored) {
            batches.push_back({entry.mesh, entry.mirrored, instances_.size(), 0});
        }
        ++batches.back().count;
        instances_.push_back(entry.instance);
    }
    stats_.meshes = static_cast<int>(instances_.size());
    // A board at rest gives the same instances frame after frame: they stay on the GPU.
    const std::size_t bytes = instances_.size() * sizeof(MeshInstance);
    // The sizes are compared first, so memcmp never reads past the shorter array. The camera
    // enters the instances only through the translucent order, so turning it alone often needs no
    // upload.
    if (uploaded_.size() == instances_.size() &&
        std::memcmp(uploaded_.data(), instances_.data(), bytes) == 0) {
        return;
    }
    uploaded_ = instances_;
    ++stats_.uploads;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances_.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Uses whatever program is current, so the caller must have bound it and set its uniforms.
void SceneRenderer::DrawBatches(const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
        // The mirror in the view turns the world's counter-clockwise fronts clockwise; a
        // mirrored node turns them back.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        meshes_->Draw(batch.mesh, instanceBuffer_, batch.first, batch.count);
        ++stats_.drawCalls;
    }
}

void SceneRenderer::DrawShadows() {
    const std::vector<ShadowSpot>& spots = drawList_.shadows();
    if (spots.empty()) {
        return;
    }
    std::vector<glm::vec4> data;
    data.reserve(spots.size());
    for (const ShadowSpot& spot : spots) {
        data.emplace_back(spot.centre, spot.radius);
    }
    // The winding left by the last DrawBatches may be either one, so culling could drop these flat
    // quads. It is switched on again below for the translucent meshes that follow.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(shadowArray_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowSpots_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(glm::vec4)),
                 data.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data.size()));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnable(GL_CULL_FACE);
    stats_.shadows = static_cast<int>(data.size());
    ++stats_.drawCalls;
}

void SceneRenderer::SetFrameUniforms(const ShaderProgram& program, const glm::mat4& viewProjection,
                                     const glm::vec3& toCamera, const QualityLook& look,
                                     float time) const {
    // glUniform calls act on the current program, so it is bound first; it stays bound for the
    // DrawBatches call that follows.
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(kToLight));
    glUniform3fv(program.Uniform("uLightColour"), 1, glm::value_ptr(kLightColour));
    glUniform3fv(program.Uniform("uSkyAmbient"), 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(program.Uniform("uGroundAmbient"), 1, glm::value_ptr(kGroundAmbient));
    // One direction for the whole view, opposite to where the camera looks, not one worked out for
    // each point.
    glUniform3fv(program.Uniform("uToCamera"), 1, glm::value_ptr(toCamera));
    // Still water stands still in time too, so its shimmer does not crawl either.
    glUniform1f(program.Uniform("uTime"), look.waveHeight > 0.0f ? time : 0.0f);
    glUniform1f(program.Uniform("uWaveHeight"), look.waveHeight);
    glUniform1f(program.Uniform("uShimmer"), look.shimmer);
    glUniform1f(program.Uniform("uGlint"), look.glint);
}

// Copies the 3D view into the target: resolving the samples, or scaling the half-size view up.
void SceneRenderer::Present(const Framebuffer& surface, const FrameTarget& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    const bool sameSize = surface.width() == target.width && surface.height() == target.height;
    // GL resolves a multisampled surface only between equal sizes, so a look combining several
    // samples with a smaller scale would make this blit fail. Only colour is copied; the overlay
    // is drawn without a depth test.
    glBlitFramebuffer(0, 0, surface.width(), surface.height(), 0, 0, target.width, target.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // Binds both the read and the draw side to the target again, undoing the split made above.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

// Runs after Present and in target pixels, so menus and text stay sharp even when the 3D view was
// drawn at half size.
void SceneRenderer::DrawOverlay(const FrameTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    painter_->Begin(target.width, target.height);
    if (overlayHook_) {
        overlayHook_(*painter_);
    }
    painter_->End();
}

}  // namespace nw
