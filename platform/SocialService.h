#pragma once
// What the game's analytics code sees of the social service: initialisation with its
// callbacks, app activation, app events with text parameters, and the optional login
// and link sharing. The game talks to SocialService::Current(); until a service is
// installed it reports itself uninitialised and events go nowhere.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SocialService {
public:
    struct LoginResult {
        bool loggedIn = false;
        bool cancelled = false;
        std::string error;
        std::string userId;                    // the access token's user, when logged in
        std::vector<std::string> permissions;  // the granted permissions, when logged in
    };

    struct ShareResult {
        bool cancelled = false;
        std::string error;
        std::string postId;  // empty when the service gave none
    };

    SocialService() = default;
    virtual ~SocialService() = default;
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    virtual bool IsInitialized() const = 0;
    // onInitialized runs once initialisation has finished (check IsInitialized then);
    // onShown(false) when the game is hidden behind the service, onShown(true) when back.
    virtual void Init(std::function<void()> onInitialized, std::function<void(bool shown)> onShown) = 0;
    virtual void ActivateApp() = 0;
    // Fire-and-forget: no result, never blocks the caller.
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const std::map<std::string, std::string>& parameters) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                           std::function<void(const ShareResult&)> done) = 0;

    static SocialService& Current();
    // Installs a service (nullptr: back to the silent one). The caller keeps it alive.
    static void Install(SocialService* service);
};

}  // namespace platform
