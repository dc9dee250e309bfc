/*
 * Keeps the session's attribution settings and queues each rich event on the hub, whether or not
 * Init has been called.
 */
#include "platform/OutboxAttributionService.h"

#include "platform/AnalyticsHub.h"

namespace platform {

void OutboxAttributionService::Init(const std::string& key, const std::string& callbackObjectName) {
    developerKey_ = key;
    callbackObject_ = callbackObjectName;
    initialized_ = true;
}

void OutboxAttributionService::SendRichEvent(const std::string& name,
                                             const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json properties;
    // Set before the loop so that an event without values still carries an empty object.
    properties["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) properties["params"][key] = value;
    hub_.Queue("attribution", name, std::move(properties));
}

}  // namespace platform
