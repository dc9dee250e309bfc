#pragma once
// The CPU half of the 3D pass: turns the frame's content into instances (a matrix and a
// colour per primitive part), sorted by pass and primitive so each list is one instanced
// draw; opaque lists run front to back. Ride parts are posed by their ride's phase, seats carry their ride's
// seat parts, boats rock, particles become sparks, puffs and ripples; nothing else moves on its own.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/desktop/render/MeshCache.h"
#include "app/desktop/render/SceneContent.h"

namespace desktop {

struct Model;
class View;

class SceneBatcher {
public:
    // Opaque parts, ground decals (opaque, drawn over what they lie on), see-through parts
    // (lit, blended), and flat ones (unlit, blended: shadows and particles).
    enum Pass { kOpaque, kDecal, kBlended, kFlat, kPassCount };

    struct Stats {
        int visuals = 0;    // shown MeshVisuals
        int drawn = 0;      // of those, inside the view
        int particles = 0;  // particle instances
    };

    // `time`: the game's time, which boats rock by; `seaLevel`: where ripples lie. Clears the
    // previous frame's lists.
    void Build(const SceneContent& content, const View& view, float time, float seaLevel);

    const std::vector<Instance>& batch(int pass, Primitive p) const {
        return batches_[pass][static_cast<int>(p)];
    }
    std::vector<Instance>& batch(int pass, Primitive p) { return batches_[pass][static_cast<int>(p)]; }
    // Where the opaque list's parts too small to need every side begin (they run to its
    // end); the other passes are drawn fine throughout.
    size_t coarseStart(Primitive p) const { return coarseStart_[static_cast<int>(p)]; }
    static constexpr float kCoarseBelowPixels = 5.0f;  // on-screen radius
    size_t instanceCount() const;

    // A rectangle of the screen in pixels, origin bottom left.
    struct ScreenRect {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    // Where on screen the opaque parts and decals reach below `height`, as few rectangles
    // as overlaps allow (the whole screen for a part reaching behind the eye): the only
    // places a surface at that height can lie in front of them.
    std::vector<ScreenRect> RectsBelow(float height, const View& view) const;
    const Stats& stats() const { return stats_; }

private:
    void AddVisual(const SceneContent::Visual& v, const View& view);
    void Add(const glm::mat4& m, glm::vec4 color, Primitive p, uint8_t flags);
    size_t FrontToBack(std::vector<Instance>& list, const View& view);

    std::vector<Instance> batches_[kPassCount][kPrimitiveCount];
    std::vector<glm::mat4> poses_;
    struct Order {
        bool coarse;
        float distance;
        uint32_t index;
    };
    std::vector<Order> order_;
    size_t coarseStart_[kPrimitiveCount] = {};
    std::vector<Instance> sorted_;
    std::unordered_map<const Model*, uint8_t> modelFlags_;
    std::unordered_set<std::string> warned_;
    float time_ = 0.0f;
    Stats stats_;
};

}  // namespace desktop
