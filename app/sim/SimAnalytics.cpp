/*
 * Records what the analytics hub queues and turns it into JSON for scripts. A subscription made in
 * the constructor appends each queued event to events_; Take empties that list and keeps a copy as
 * the last batch, which LastBatch later summarises without consuming it. The static readers take
 * no instance: LastBatch goes through current_, the newest living object, and Outbox asks the
 * hub's own current instance.
 */
#include "app/sim/SimAnalytics.h"

#include "platform/AnalyticsHub.h"

namespace {

// "tutorial_funnel_01_Welcome" -> "tutorial_funnel"; "af_purchase" stays whole.
std::string Group(const std::string& event) {
    // The cut falls at the second underscore; a name with fewer than two is its own group.
    const size_t first = event.find('_');
    if (first == std::string::npos) return event;
    const size_t second = event.find('_', first + 1);
    return second == std::string::npos ? event : event.substr(0, second);
}

}  // namespace

SimAnalytics::SimAnalytics(const std::string& saveFolder)
    : hub_(std::make_unique<platform::AnalyticsHub>(saveFolder)) {
    current_ = this;
    queued_ = hub_->onQueued.Subscribe([this](const platform::AnalyticsEvent& e) {
        nlohmann::ordered_json j;
        j["service"] = e.properties.value("service", "");
        j["event"] = e.event;
        if (e.properties.contains("value")) j["value"] = e.properties["value"];
        if (e.properties.contains("params")) j["params"] = e.properties["params"];
        // A long script that never asks keeps only the latest.
        if (events_.size() >= kKept) events_.erase(events_.begin(), events_.begin() + kKept / 2);
        // When 10,000 events are held, the oldest 5,000 are erased first, so the list has 5,001
        // after this push.
        events_.push_back(std::move(j));
    });
}

SimAnalytics::~SimAnalytics() {
    // A newer object may have taken over current_, and its pointer must survive this one's end.
    if (current_ == this) current_ = nullptr;
    // The callback writes to this object's members, so it is detached before the hub stops.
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
    // This has to be a copy, since list goes to the caller. An empty take still stores an empty
    // array, so LastBatch then reports size 0 rather than null.
    lastBatch_ = list;
    return list;
}

nlohmann::ordered_json SimAnalytics::LastBatch() {
    if (!current_ || current_->lastBatch_.is_null()) return nullptr;
    const nlohmann::ordered_json& batch = current_->lastBatch_;
    nlohmann::ordered_json j;
    j["size"] = batch.size();
    j["names"] = nlohmann::ordered_json::array();
    j["counts"] = nlohmann::ordered_json::object();
    j["groups"] = nlohmann::ordered_json::object();
    for (size_t i = 0; i < batch.size(); ++i) {
        const std::string event = batch[i].value("event", "");
        j["names"].push_back(event);
        const std::string group = Group(event);
        j["counts"][group] = j["counts"].value(group, 0) + 1;
        nlohmann::ordered_json entry;
        // The JSON type keeps insertion order, so the place is printed ahead of the event's own
        // keys.
        entry["at"] = i;
        for (const auto& [key, value] : batch[i].items()) entry[key] = value;
        j["groups"][group].push_back(std::move(entry));
    }
    return j;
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
