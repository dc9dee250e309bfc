#pragma once
// Frame times of the window's stages (the logic step, the 3D scene, the panels), kept
// per frame and summarised as medians and 95th percentiles for --stats; with --pass-times
// also the 3D scene's own passes.

#include <string>
#include <vector>

namespace desktop {

class FrameStats {
public:
    enum Stage {
        kLogic,
        kScene,
        kUi,
        kFrame,
        // The 3D scene's passes, timed only when asked for.
        kCollect,      // the walk over the scene
        kBatch,        // instances built and uploaded
        kOpaquePass,   // opaque models and ground decals
        kSeaPass,      // the sea bed and the water
        kSkyPass,      // the sky
        kBlendedPass,  // see-through models, shadows and particles
        kStageCount
    };

    void Add(Stage stage, double milliseconds) { samples_[stage].push_back(milliseconds); }
    void Clear() {
        for (auto& v : samples_) v.clear();
    }
    size_t count(Stage stage) const { return samples_[stage].size(); }
    // The value below which the given share of the samples lie (nearest rank); 0 without samples.
    double Percentile(Stage stage, double share) const;
    // Once per run: from opening the window to the park's first frame on screen. Clear keeps it.
    void SetStartup(double milliseconds) { startupMs_ = milliseconds; }
    double startup() const { return startupMs_; }
    // One line per stage: "logic step  p50 0.41 ms  p95 0.62 ms  (120 samples)" (a pass
    // only when timed), then "start-up     212.40 ms to the first park frame" once that is known.
    std::string Report() const;

private:
    std::vector<double> samples_[kStageCount];
    double startupMs_ = -1.0;
};

}  // namespace desktop
