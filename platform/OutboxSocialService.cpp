/*
 * Queues app events on the hub and answers the calls that would need a network straight away.
 * Callbacks run before the method returns, so callers must be ready for them by then. Events are
 * queued whether or not Init has run.
 */
#include "platform/OutboxSocialService.h"

#include "engine/Debug.h"
#include "platform/AnalyticsHub.h"

namespace platform {

void OutboxSocialService::Init(std::function<void()> onInitialized, std::function<void(bool)>) {
    // Nothing to reach: ready at once, and the game is never hidden behind a dialog.
    initialized_ = true;
    // Called after the flag is set, so a callback that asks IsInitialized gets true.
    if (onInitialized) onInitialized();
}

void OutboxSocialService::ActivateApp() {
    hub_.Queue("social", kActivateApp, nlohmann::ordered_json::object());
}

void OutboxSocialService::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                      const std::map<std::string, std::string>& parameters) {
    nlohmann::ordered_json properties;
    // Left out when no sum is given, which keeps a given 0 distinct from none.
    if (valueToSum) properties["value"] = *valueToSum;
    properties["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) properties["params"][key] = value;
    hub_.Queue("social", name, std::move(properties));
}

void OutboxSocialService::LogInWithReadPermissions(const std::vector<std::string>&,
                                                   std::function<void(const LoginResult&)> done) {
    engine::Debug::Log("Social login: no social network on this platform");
    LoginResult result;
    result.cancelled = true;
    // Callers may pass an empty function, and calling that would throw.
    if (done) done(result);
}

void OutboxSocialService::ShareLink(const std::string&, const std::string&, const std::string&,
                                    std::function<void(const ShareResult&)> done) {
    engine::Debug::Log("Social share: no social network on this platform");
    ShareResult result;
    result.cancelled = true;
    if (done) done(result);
}

}  // namespace platform
