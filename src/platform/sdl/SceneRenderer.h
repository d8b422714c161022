#pragma once
// Draws a scene as the player sees it, then the 2D overlay. Needs a current GL 3.3 context
// (SdlWindow) and lives no longer than it.
//
//   auto renderer = SceneRenderer::Create();          // shaders, meshes; fails with the GL log
//   renderer->SetOverlayHook([&](OverlayPainter& p) { ... HUD and menus ... });
//   each frame: renderer->Render(scene, {0, width, height});   // 0: the window's framebuffer
//
// The view: Camera::Main(scene), orthographic, orthographicSize = half the visible height in
// world units, width from the target's aspect. The world is left-handed as the scene is laid
// out: a camera looks along its local +z with +y up and +x to the right on screen, so the view
// is scale(1, 1, -1) x inverse(camera world matrix); faces that wind counter-clockwise around
// their outward normal in the world therefore come out clockwise on screen, and culling
// follows that (per instance, so a mirrored node still shows its outside).
//
// Order within a frame: solid meshes (batched by mesh, drawn instanced), water, blob shadows,
// then translucent meshes (material alpha below 1) back to front, then the overlay hook.
// Quality (Display::qualityLevel, or given): 0 half-resolution 3D view scaled up, no shadows,
// still water; 1 full resolution, shadows, moving water; 2 as 1 plus 4x multisampling and
// glints of light on the water.
//
// The window keeps its frames (SetKeepFrames): a frame whose view and overlay would come out
// as the one last drawn is not drawn at all (Render returns false, and the window need not be
// presented, so the window keeps showing the last one); while a menu that holds the focus shows
// over the view (the overlay says so, OverlayPainter::MarkMenuOverView), the board behind it is
// drawn again only kMenuViewRate times a second, and at once when the menu changes, the window
// is resized or the quality is changed. Screenshots and tests draw every frame in full.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Color.h"
#include "platform/core/Result.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Framebuffer.h"
#include "platform/sdl/MeshLibrary.h"
#include "platform/sdl/OverlayPainter.h"
#include "platform/sdl/ShaderProgram.h"

namespace nw {

class Scene;

// Where a frame goes: a framebuffer (0 = the window's) and its size in pixels.
struct FrameTarget {
    std::uint32_t framebuffer = 0;
    int width = 0;
    int height = 0;

    bool operator==(const FrameTarget&) const = default;
};

// What a quality level changes.
struct QualityLook {
    float resolutionScale = 1.0f;  // of the 3D view; the overlay is always full size
    int samples = 0;               // multisampling of the 3D view
    bool shadows = true;
    float waveHeight = 0.0f;  // world units the water surface moves; 0 still
    float shimmer = 0.0f;     // bright moving flecks on water
    float glint = 0.0f;       // specular glints on water

    static QualityLook ForLevel(int quality);
};

struct RenderStats {
    int meshes = 0;     // mesh instances drawn
    int drawCalls = 0;  // instanced draws of the 3D view
    int shadows = 0;
    int uploads = 0;  // 1 when the instances differed from the last frame's and were uploaded
    bool hadCamera = false;
};

class SceneRenderer {
  public:
    using OverlayHook = std::function<void(OverlayPainter&)>;

    // World height of the plane blob shadows lie on (the board's ground is y = 0), lifted a
    // little so the tiles' tops never hide them.
    static constexpr float kShadowHeight = 0.06f;
    static constexpr float kNearClip = Camera::kNearClip;
    static constexpr float kFarClip = Camera::kFarClip;

    static Result<std::unique_ptr<SceneRenderer>, std::string> Create(
        ShaderDialect dialect = kWindowShaderDialect);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // How often the board behind a menu is drawn again, a second.
    static constexpr double kMenuViewRate = 10.0;

    // At the scene's display quality (1 when the scene has no display). False when the frame
    // was not drawn because it would look as the one last drawn (only with SetKeepFrames).
    bool Render(const Scene& scene, const FrameTarget& target);
    bool Render(const Scene& scene, const FrameTarget& target, int quality);

    void SetKeepFrames(bool keep);
    // The next frame is drawn in full (the window was uncovered, say).
    void ForgetShownFrame();

    void SetOverlayHook(OverlayHook hook) { overlayHook_ = std::move(hook); }
    void SetClearColour(const Color& colour) { clearColour_ = colour; }
    const RenderStats& stats() const { return stats_; }
    // Mesh names the scene used that are not primitives (drawn as nothing).
    const std::set<std::string>& unknownMeshes() const { return drawList_.unknownMeshes(); }

    // The camera's projection x view, framing included, for a target of that aspect.
    static glm::mat4 ViewProjection(const Camera& camera, float aspect);

  private:
    struct Batch {
        int mesh = 0;
        bool mirrored = false;
        std::size_t first = 0;
        int count = 0;
    };
    struct Programs;

    // What the last drawn frame showed, to tell whether the next would look the same.
    struct ShownFrame {
        bool valid = false;
        FrameTarget target;
        int quality = -1;
        std::uint64_t view = 0;
        std::uint64_t overlay = 0;
        double drawnAt = 0.0;  // unscaled time
    };

    SceneRenderer() = default;
    const Framebuffer* ViewSurface(const FrameTarget& target, const QualityLook& look);
    void CollectView(const Scene& scene);
    std::uint64_t ViewHash(const Scene& scene, const QualityLook& look,
                           const glm::mat4& viewProjection) const;
    bool RenderIfChanged(const Scene& scene, const FrameTarget& target, int quality,
                         const QualityLook& look);
    void RenderView(const Scene& scene, const FrameTarget& target, const QualityLook& look);
    void DrawView(const Scene& scene, const FrameTarget& surface, const QualityLook& look);
    void BuildInstances(const glm::vec3& cameraPosition, const glm::vec3& cameraForward);
    void DrawBatches(const std::vector<Batch>& batches);
    void DrawShadows();
    void SetFrameUniforms(const ShaderProgram& program, const glm::mat4& viewProjection,
                          const glm::vec3& toCamera, const QualityLook& look, float time) const;
    void Present(const Framebuffer& surface, const FrameTarget& target) const;
    void DrawOverlay(const FrameTarget& target);

    std::unique_ptr<Programs> programs_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<OverlayPainter> painter_;
    std::uint32_t instanceBuffer_ = 0;
    std::uint32_t shadowArray_ = 0;
    std::uint32_t shadowCorners_ = 0;
    std::uint32_t shadowSpots_ = 0;
    Framebuffer surface_;  // the 3D view when it is not drawn straight into the target
    bool keepFrames_ = false;
    ShownFrame shown_;

    DrawList drawList_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshInstance> uploaded_;  // what instanceBuffer_ holds
    std::vector<Batch> solid_;
    std::vector<Batch> water_;
    std::vector<Batch> translucent_;
    OverlayHook overlayHook_;
    Color clearColour_{0.47f, 0.66f, 0.71f, 1.0f};
    RenderStats stats_;
};

}  // namespace nw
