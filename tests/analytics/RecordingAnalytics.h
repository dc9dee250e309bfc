/*
 * Turns each call the game makes to a service into an entry in a public list or counter, which
 * tests read, compare and clear. A funnel call goes through GetInstance to one nested instance
 * that writes back into its owner; attribution and social calls are mostly kept as lines of text,
 * in call order. The struct at the end registers the three fakes by address when it is built and
 * passes null when it is destroyed, so a second one alive at the same time would replace the
 * first.
 */
#pragma once
// Fakes of the three analytics services that write down every call, installed for as long
// as the object lives (make it a fixture member: it outlives the game the fixture runs).

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/FunnelService.h"
#include "platform/PurchaseAttributionService.h"
#include "platform/SocialService.h"

namespace isle_test {

class RecordingFunnel final : public platform::FunnelService {
public:
    struct Sent {
        std::string name, value;
        friend bool operator==(const Sent&, const Sent&) = default;
        // GoogleTest prints compared values through this operator, so a failed comparison shows
        // readable names and values.
        friend std::ostream& operator<<(std::ostream& out, const Sent& s) {
            return out << s.name << " = " << s.value;
        }
    };
    class RecordingInstance final : public Instance {
    public:
        explicit RecordingInstance(RecordingFunnel& owner) : owner_(owner) {}
        void Connect() override { ++owner_.connects; }
        void SendEvent(const std::string& name, const std::string& value) override {
            owner_.sent.push_back({name, value});
        }

    private:
        RecordingFunnel& owner_;
    };

    Instance& GetInstance(const std::string& appDeployKey) override {
        // The key is noted on every call, but the same instance comes back for all keys, so events
        // sent under different keys share one list.
        keys.push_back(appDeployKey);
        return instance_;
    }

    // The events whose names start with prefix, in order.
    std::vector<Sent> Starting(const std::string& prefix) const {
        std::vector<Sent> out;
        // Searching backwards from position 0 can match only at the start of the name; an empty
        // prefix matches every event.
        for (const Sent& s : sent)
            if (s.name.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    std::vector<std::string> Names(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const Sent& s : Starting(prefix)) out.push_back(s.name);
        return out;
    }

    int connects = 0;
    std::vector<std::string> keys;
    std::vector<Sent> sent;

private:
    RecordingInstance instance_{*this};
};

class RecordingAttribution final : public platform::PurchaseAttributionService {
public:
    void SetDeveloperKey(const std::string& key) override { calls.push_back("key " + key); }
    void SetAppId(const std::string& appId) override { calls.push_back("appId " + appId); }
    void Init(const std::string& key, const std::string& callbackObjectName) override {
        calls.push_back("init " + key + " " + callbackObjectName);
    }
    // Kept apart from calls, so events do not disturb a comparison of the set-up calls.
    void SendRichEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events.push_back({name, values});
    }

    struct Rich {
        std::string name;
        std::map<std::string, std::string> values;
    };
    std::vector<std::string> calls;
    std::vector<Rich> events;
};

class RecordingSocial final : public platform::SocialService {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized, std::function<void(bool)> onShownCallback) override {
        calls.push_back("init");
        onShown = std::move(onShownCallback);
        // Set before the callback, so that a callback asking IsInitialized gets the new state. The
        // callback runs even when initialisesOnInit is false.
        initialized = initialisesOnInit;
        if (onInitialized) onInitialized();
    }
    void ActivateApp() override { calls.push_back("activate"); }
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override {
        // Notes that a sum was given but not its amount; the parameters follow in key order, as in
        // "event x sum a=1 b=2".
        std::string line = "event " + name + (valueToSum ? " sum" : "");
        for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
        calls.push_back(line);
    }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override {
        std::string line = "login";
        for (const std::string& p : permissions) line += " " + p;
        calls.push_back(line);
        // Answers at once, inside the call, with the result the test has placed in login.
        if (done) done(login);
    }
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(const ShareResult&)> done) override {
        calls.push_back("share " + url + "|" + title + "|" + description);
        if (done) done(share);
    }

    bool initialized = true;
    bool initialisesOnInit = true;
    LoginResult login;
    ShareResult share;
    std::function<void(bool)> onShown;
    std::vector<std::string> calls;
};

// The three fakes, installed while this lives.
struct RecordingAnalytics {
    RecordingAnalytics() {
        platform::FunnelService::Install(&funnel);
        platform::PurchaseAttributionService::Install(&attribution);
        platform::SocialService::Install(&social);
    }
    ~RecordingAnalytics() {
        // The members outlive this body, so the services are unhooked while the fakes still exist.
        platform::FunnelService::Install(nullptr);
        platform::PurchaseAttributionService::Install(nullptr);
        platform::SocialService::Install(nullptr);
    }
    // A copy's destructor would take the installed fakes out while the original still lives.
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    RecordingFunnel funnel;
    RecordingAttribution attribution;
    RecordingSocial social;
};

}  // namespace isle_test
