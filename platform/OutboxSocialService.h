#pragma once
// The social service on top of the outbox: app events become events {"service":
// "social", "params": {...}} (and "value" when there is a value to sum); activating the
// app is the event "activate_app". There is no social network behind it, so login and
// sharing log that and report themselves cancelled.

#include "platform/SocialService.h"

namespace platform {

class AnalyticsHub;

class OutboxSocialService final : public SocialService {
public:
    static constexpr const char* kActivateApp = "activate_app";

    explicit OutboxSocialService(AnalyticsHub& hub) : hub_(hub) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized, std::function<void(bool shown)> onShown) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(const ShareResult&)> done) override;

private:
    AnalyticsHub& hub_;
    bool initialized_ = false;
};

}  // namespace platform
