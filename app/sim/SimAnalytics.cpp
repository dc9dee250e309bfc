#include "app/sim/SimAnalytics.h"

#include "platform/AnalyticsHub.h"

SimAnalytics::SimAnalytics(const std::string& saveFolder)
    : hub_(std::make_unique<platform::AnalyticsHub>(saveFolder)) {
    queued_ = hub_->onQueued.Subscribe([this](const platform::AnalyticsEvent& e) {
        nlohmann::ordered_json j;
        j["service"] = e.properties.value("service", "");
        j["event"] = e.event;
        if (e.properties.contains("value")) j["value"] = e.properties["value"];
        if (e.properties.contains("params")) j["params"] = e.properties["params"];
        // A long script that never asks keeps only the latest.
        if (events_.size() >= kKept) events_.erase(events_.begin(), events_.begin() + kKept / 2);
        events_.push_back(std::move(j));
    });
}

SimAnalytics::~SimAnalytics() {
    queued_.Reset();
    hub_->Stop();
}

void SimAnalytics::Pump() {
    hub_->Pump();
}

nlohmann::ordered_json SimAnalytics::Take() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& e : events_) list.push_back(std::move(e));
    events_.clear();
    return list;
}

nlohmann::ordered_json SimAnalytics::Outbox() {
    platform::AnalyticsHub* hub = platform::AnalyticsHub::Current();
    if (!hub) return nullptr;
    platform::AnalyticsHub::Stats s = hub->stats();
    nlohmann::ordered_json j;
    j["queued"] = s.queued;
    j["sent"] = s.sent;
    j["dropped"] = s.dropped;
    return j;
}
