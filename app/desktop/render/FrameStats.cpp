/*
 * Turns the recorded samples into the printed summary: Report asks Percentile for the median and
 * the 95th of each stage, and each call sorts its own copy, so the samples keep their order.
 */
#include "app/desktop/render/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace desktop {

double FrameStats::Percentile(Stage stage, double share) const {
    std::vector<double> v = samples_[stage];
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // Ranks count from 1: five samples at share 0.5 give 2.5, rounded up to rank 3, index 2. Share
    // 0 gives rank 0, held at index 0.
    double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(v.size()));
    size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return v[std::min(index, v.size() - 1)];
}

std::string FrameStats::Report() const {
    const char* names[kStageCount] = {"logic step", "scene draw", "ui draw", "whole frame", " collect",
                                      " batch",     " opaque",    " sea",    " sky",        " blended"};
    std::string out;
    for (int s = 0; s < kStageCount; ++s) {
        Stage stage = static_cast<Stage>(s);
        if (s >= kCollect && count(stage) == 0) continue;
        out += fmt::format("{:<12} p50 {:6.2f} ms  p95 {:6.2f} ms  ({} samples)\n", names[s],
                           Percentile(stage, 0.5), Percentile(stage, 0.95), count(stage));
    }
    // Negative until SetStartup is called.
    if (startupMs_ >= 0)
        out += fmt::format("{:<12} {:6.2f} ms to the first park frame\n", "start-up", startupMs_);
    return out;
}

}  // namespace desktop
