#pragma once
// One analytics event as it is kept in the outbox and sent to the collector:
// {"event", "properties", "timestamp", "distinct_id", "uuid"}. The properties name the
// service ("funnel", "attribution", "social") and carry its value or parameters.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct AnalyticsEvent {
    std::string event;
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    std::string timestamp;  // UTC, ISO 8601
    std::string distinctId;
    std::string uuid;

    std::string ToJson() const {
        nlohmann::ordered_json j;
        j["event"] = event;
        j["properties"] = properties;
        j["timestamp"] = timestamp;
        j["distinct_id"] = distinctId;
        j["uuid"] = uuid;
        return j.dump();
    }
};

}  // namespace platform
