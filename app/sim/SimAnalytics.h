#pragma once
// The sim's analytics: runs the outbox-backed services for the run (the events stay in
// the save folder's outbox unless a collector is configured) and lists what was queued.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Subscription.h"

namespace platform {
class AnalyticsHub;
}

class SimAnalytics {
public:
    explicit SimAnalytics(const std::string& saveFolder);
    ~SimAnalytics();
    SimAnalytics(const SimAnalytics&) = delete;
    SimAnalytics& operator=(const SimAnalytics&) = delete;

    // After every frame: the hub writes its log lines.
    void Pump();
    // `analytics`: the events queued since the last call, oldest first, as
    // [{"service": "funnel", "event": NAME, "value": TEXT} or {..., "params": {...}}, ...].
    nlohmann::ordered_json Take();
    // state's `outbox`: {"queued", "sent", "dropped"}; null while no analytics run.
    static nlohmann::ordered_json Outbox();
    // state's `analyticsBatch`, for expect lines over what `analytics` last printed (null before
    // the first): {"size", "names" in order, "counts" and "groups" by the event's first two words
    // ("tutorial_funnel", "parklevel_timedelta", "af_purchase"), each group's events in order
    // with "at", their place in the batch}.
    static nlohmann::ordered_json LastBatch();

private:
    static constexpr size_t kKept = 10'000;

    std::unique_ptr<platform::AnalyticsHub> hub_;
    engine::Subscription queued_;
    std::vector<nlohmann::ordered_json> events_;
    nlohmann::ordered_json lastBatch_;
    static inline SimAnalytics* current_ = nullptr;
};
