#pragma once
// Draws the park in 3D: the sea, then every shown MeshVisual as its composed model,
// batched per primitive into instanced draws. It only reads the scene; the little
// motion it adds (visitors hopping while they walk, boats rocking) is kept here.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/desktop/render/GlShader.h"
#include "app/desktop/render/MeshCache.h"

namespace engine {
class GameObject;
}

namespace desktop {

struct Model;
struct SceneContent;
class View;

class SceneRenderer {
public:
    struct Stats {
        int visuals = 0;    // shown MeshVisuals
        int drawn = 0;      // of those, inside the view
        int instances = 0;  // primitive parts drawn
        int batches = 0;    // draw calls
    };

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string* error);
    // `time` is the game's time: the water, the rocking and the hops follow it, so a
    // paused game stands still and a fixed-step run draws the same picture each time.
    void Draw(const SceneContent& content, const View& view, double time);
    const Stats& stats() const { return stats_; }

private:
    enum Pass { kOpaque, kBlended, kShadow, kPassCount };
    struct Motion {
        glm::vec3 last{0.0f};
        uint32_t generation = 0;
        float phase = 0.0f;
        float amount = 0.0f;
        int64_t seen = 0;
    };

    float HopHeight(const engine::GameObject& object, float dt);
    void AddVisual(const SceneContent& content, size_t index, const View& view, double time, float dt);
    void Upload();
    void DrawPass(int pass);

    GlShader shader_;
    GlShader sky_;
    unsigned skyVao_ = 0;
    MeshCache meshes_;
    unsigned instanceBuffer_ = 0;
    size_t bufferBytes_ = 0;
    std::vector<Instance> batches_[kPassCount][kPrimitiveCount];
    size_t batchStart_[kPassCount][kPrimitiveCount] = {};
    std::vector<Instance> upload_;
    Instance sea_{};
    size_t seaStart_ = 0;
    std::unordered_map<uint32_t, Motion> motion_;
    std::unordered_map<const Model*, uint8_t> modelFlags_;
    std::unordered_set<std::string> warned_;
    double lastTime_ = 0.0;
    int64_t frame_ = 0;
    Stats stats_;
    struct Uniforms {
        int viewProj = -1, eye = -1, sun = -1, mode = -1, time = -1, fogColor = -1, fogRange = -1;
        int waterAlpha = -1, waterHue = -1;
    } u_;
};

}  // namespace desktop
