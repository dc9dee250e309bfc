#pragma once
// Draws the park in 3D: every shown MeshVisual as its composed model (opaque parts front
// to back), the sea over them, the sky where the sea leaves room, then the see-through
// parts and every playing particle system, batched per primitive into instanced draws (the
// batcher builds the lists; this class owns the GL side). It only reads the scene. Under
// llvmpipe every pixel shaded is CPU time, so no pass covers what it need not.

#include <string>
#include <vector>

#include "app/desktop/render/FrameStats.h"
#include "app/desktop/render/GlShader.h"
#include "app/desktop/render/MeshCache.h"
#include "app/desktop/render/SceneBatcher.h"

namespace desktop {

struct SceneContent;
class View;

class SceneRenderer {
public:
    struct Stats {
        int visuals = 0;    // shown MeshVisuals
        int drawn = 0;      // of those, inside the view
        int instances = 0;  // primitive parts drawn
        int particles = 0;  // of those, particles
        int batches = 0;    // draw calls
    };

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `stencil`: the window's framebuffer has a stencil buffer, which the sea uses to draw
    // its bed without a layer of its own (cleared with the depth buffer each frame).
    bool Init(bool stencil, std::string* error);
    // `time` is the game's time: the water and the rocking boats follow it, so a paused
    // game stands still and a fixed-step run draws the same picture each time.
    void Draw(const SceneContent& content, const View& view, double time);
    const Stats& stats() const { return stats_; }
    // Each pass waited for and timed into `timer` (null: not timed, the default).
    void TimePasses(FrameStats* timer) { timer_ = timer; }

private:
    void Upload();
    void Mark(FrameStats::Stage stage);
    void DrawPass(int pass);

    // The lit models, the water, the flat (unlit) parts and the water with the sea bed
    // under it: one program each.
    enum LookKind { kLit, kWater, kFlat, kWaterOverBed, kLookCount };
    struct Look {
        GlShader shader;
        int viewProj = -1, eye = -1, sun = -1, phase = -1, fogColor = -1, fogRange = -1;
        int waterAlpha = -1, waterHue = -1, bedHeight = -1, bedColor = -1;
    };
    Look looks_[kLookCount];
    GlShader sky_;
    unsigned skyVao_ = 0;
    MeshCache meshes_;
    unsigned instanceBuffer_ = 0;
    size_t bufferBytes_ = 0;
    SceneBatcher batcher_;
    size_t batchStart_[SceneBatcher::kPassCount][kPrimitiveCount] = {};
    std::vector<Instance> upload_;
    Instance sea_{};
    std::vector<SceneBatcher::ScreenRect> underwater_;
    size_t seaStart_ = 0;
    Stats stats_;
    bool stencil_ = false;
    FrameStats* timer_ = nullptr;
    double markedAt_ = 0.0;
};

}  // namespace desktop
