/*
 * Keeps one process-wide pointer to the social service and picks on each Current call between the
 * installed service and a silent one, so an Install takes effect at the next call.
 */
#include "platform/SocialService.h"

namespace platform {

namespace {

// Used while nothing is installed: never initialises, takes every call and does nothing.
class SilentSocial final : public SocialService {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> onInitialized, std::function<void(bool)>) override {
        // Runs inside Init, before it returns; a callback that then asks IsInitialized gets false.
        if (onInitialized) onInitialized();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string&, std::optional<double>,
                     const std::map<std::string, std::string>&) override {}
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const LoginResult&)> done) override {
        LoginResult cancelled;
        // Answered as a cancelled login with no error text, so a caller waiting for the result
        // still goes on.
        cancelled.cancelled = true;
        if (done) done(cancelled);
    }
    void ShareLink(const std::string&, const std::string&, const std::string&,
                   std::function<void(const ShareResult&)> done) override {
        ShareResult cancelled;
        cancelled.cancelled = true;
        if (done) done(cancelled);
    }
};

// Not owned: replacing it here deletes nothing.
SocialService* installed = nullptr;

}  // namespace

SocialService& SocialService::Current() {
    static SilentSocial* silent = new SilentSocial();  // never destroyed: used at exit
    return installed ? *installed : *silent;
}

void SocialService::Install(SocialService* service) {
    installed = service;
}

}  // namespace platform
