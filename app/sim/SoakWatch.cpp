/*
 * Follows five gauges through a long run and reports the first one that outgrows its bound. Each
 * sample updates the running figures of all gauges; its game time then decides whether it is
 * warm-up, raises the baseline or is held to the limit. Samples must therefore arrive in time
 * order, with at least one inside the baseline window, or the baseline stays 0 and the limit is
 * the slack alone.
 */
#include "app/sim/SoakWatch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

// A baseline of 1000 with growth 0.25 and slack 64 gives 1250 + 64 = 1314; a value equal to the
// limit still passes.
size_t SoakWatch::Gauge::Limit() const {
    return static_cast<size_t>(std::ceil(static_cast<double>(baseline) * (1.0 + growth))) + slack;
}

SoakWatch::SoakWatch(SoakBounds bounds) : bounds_(bounds) {
    auto set = [&](Kind k, const char* name, bool bytes, double growth, size_t slack) {
        gauges_[k].name = name;
        gauges_[k].bytes = bytes;
        gauges_[k].growth = growth;
        gauges_[k].slack = slack;
    };
    set(rss, "resident memory", true, bounds_.memoryGrowth, bounds_.rssSlackBytes);
    set(heap, "live heap", true, bounds_.memoryGrowth, bounds_.heapSlackBytes);
    set(routines, "live routines", false, bounds_.countGrowth, bounds_.countSlack);
    set(subscriptions, "event subscribers", false, bounds_.countGrowth, bounds_.countSlack);
    set(objects, "scene objects", false, bounds_.countGrowth, bounds_.countSlack);
    // Only the bound is switched off: the resident set's peaks and baseline are still recorded.
    gauges_[rss].checked = bounds_.checkRss;
}

std::string SoakWatch::Add(const SoakSample& s) {
    const std::array<size_t, kindCount> values{s.rssBytes, s.heapBytes, s.routines, s.subscriptions,
                                               s.objects};
    const double baselineEnd = bounds_.warmupSeconds + bounds_.baselineSeconds;
    checking_ = s.simSeconds >= baselineEnd;
    // A sample on the stroke of midnight closes the day before.
    const auto day = static_cast<size_t>(std::max(0.0, std::ceil(s.simSeconds / 86400) - 1));
    std::string failure;
    for (int k = 0; k < kindCount; ++k) {
        Gauge& g = gauges_[k];
        size_t v = values[k];
        if (!started_) g.first = v;
        g.last = v;
        g.peak = std::max(g.peak, v);
        if (g.dayPeaks.size() <= day) g.dayPeaks.resize(day + 1, 0);
        g.dayPeaks[day] = std::max(g.dayPeaks[day], v);
        if (s.simSeconds < bounds_.warmupSeconds) continue;
        if (!checking_) {
            g.baseline = std::max(g.baseline, v);
            continue;
        }
        g.laterPeak = std::max(g.laterPeak, v);
        // Only the first gauge over its limit is named, but the loop goes on so that the others'
        // figures stay complete.
        if (g.checked && failure.empty() && v > g.Limit()) {
            failure = fmt::format(
                "{} grew: {} at {}, over its bound of {} (its peak in the hour after the warm-up, {}, "
                "+{:.0f} % + {})",
                g.name, FormatValue(g, v), FormatTime(s.simSeconds), FormatValue(g, g.Limit()),
                FormatValue(g, g.baseline), g.growth * 100.0, FormatValue(g, g.slack));
        }
    }
    started_ = true;
    return failure;
}

std::string SoakWatch::FormatTime(double seconds) {
    // Negative times count as 0 and fractions are dropped: 93784.9 s becomes 1d 02:03:04.
    auto total = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    long long days = total / 86400;
    total %= 86400;
    std::string hms = fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
    return days > 0 ? fmt::format("{}d {}", days, hms) : hms;
}

std::string SoakWatch::FormatValue(const Gauge& gauge, size_t value) {
    if (!gauge.bytes) return std::to_string(value);
    return fmt::format("{:.1f} MiB", static_cast<double>(value) / (1024.0 * 1024.0));
}
