#pragma once
// The soak's watch on what must stay flat over a long run: the resident set, the live heap,
// live routines, event subscribers and scene objects. Samples during the warm-up only count
// towards the figures; the hour after it sets each gauge's baseline (its peak then); from
// then on a sample above baseline x (1 + growth) + slack is growth and fails the run.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct SoakSample {
    double simSeconds = 0;
    size_t rssBytes = 0;
    size_t heapBytes = 0;
    size_t routines = 0;
    size_t subscriptions = 0;
    size_t objects = 0;
};

struct SoakBounds {
    double warmupSeconds = 3600;
    double baselineSeconds = 3600;
    double memoryGrowth = 0.10;
    size_t rssSlackBytes = size_t{32} << 20;
    size_t heapSlackBytes = size_t{8} << 20;
    double countGrowth = 0.25;
    size_t countSlack = 64;
    // Off under the address sanitizer: its quarantine keeps freed blocks resident until it
    // fills (256 MiB), so the resident set climbs for hours while the live heap stays flat.
#if defined(__SANITIZE_ADDRESS__)
    bool checkRss = false;
#else
    bool checkRss = true;
#endif
};

class SoakWatch {
public:
    enum Kind { rss, heap, routines, subscriptions, objects, kindCount };

    struct Gauge {
        const char* name = "";
        bool bytes = false;
        bool checked = true;
        double growth = 0;
        size_t slack = 0;
        size_t first = 0;
        size_t last = 0;
        size_t peak = 0;
        size_t baseline = 0;           // peak in the hour after the warm-up
        size_t laterPeak = 0;          // peak after that hour
        std::vector<size_t> dayPeaks;  // the peak of each game day, so a slow trend shows
        size_t Limit() const;
    };

    explicit SoakWatch(SoakBounds bounds = {});

    // Empty, or one line naming the gauge that grew, when, its value and its bound.
    std::string Add(const SoakSample& sample);

    const Gauge& gauge(Kind kind) const { return gauges_[kind]; }
    // The baseline hour has passed, so later samples were held to the bounds.
    bool checking() const { return checking_; }
    const SoakBounds& bounds() const { return bounds_; }

    // "1d 02:03:04" (days only when there are any).
    static std::string FormatTime(double seconds);
    // "12.3 MiB" for byte gauges, the plain count otherwise.
    static std::string FormatValue(const Gauge& gauge, size_t value);

private:
    SoakBounds bounds_;
    std::array<Gauge, kindCount> gauges_;
    bool started_ = false;
    bool checking_ = false;
};
