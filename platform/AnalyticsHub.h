#pragma once
// Owns the analytics of one run: opens the outbox in the save folder, gives the install
// its distinct id, starts the sender (when a collector is configured) and installs the
// outbox-backed funnel, attribution and social services. Made by the programs at
// start-up, stopped at exit. Frame thread only, apart from the sender it owns.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "platform/AnalyticsEvent.h"
#include "platform/AnalyticsOutbox.h"
#include "platform/AnalyticsSender.h"
#include "platform/AnalyticsSettings.h"

namespace platform {

class OutboxFunnelService;
class OutboxAttributionService;
class OutboxSocialService;

class AnalyticsHub {
public:
    static constexpr const char* kDistinctIdKey = "analytics.distinct_id";

    struct Options {
        int64_t capacity = AnalyticsOutbox::kDefaultCapacity;
        AnalyticsSender::Options sender;
        bool startSender = true;  // false: events are only kept (tests, tools)
    };

    // Settings from `saveFolder`'s analytics.json and the environment.
    explicit AnalyticsHub(const std::string& saveFolder);
    AnalyticsHub(const std::string& saveFolder, Options options);
    AnalyticsHub(const std::string& saveFolder, Options options, AnalyticsSettings settings);
    ~AnalyticsHub();
    AnalyticsHub(const AnalyticsHub&) = delete;
    AnalyticsHub& operator=(const AnalyticsHub&) = delete;

    // Puts back the silent services, stops the sender and closes the outbox. Idempotent.
    void Stop();
    // Once a frame: writes to the log what the sender and the outbox's bound have to say,
    // and puts the install id back into the preferences when a save deletion took it.
    void Pump();

    // Writes one event to the outbox now; `properties` gets "service" first.
    void Queue(const std::string& service, const std::string& event, nlohmann::ordered_json properties);

    struct Stats {
        int64_t queued = 0;   // in the outbox now
        int64_t sent = 0;     // delivered by this run
        int64_t dropped = 0;  // dropped for the bound by this run
    };
    Stats stats() const;
    const std::string& distinctId() const { return distinctId_; }
    const AnalyticsSettings& settings() const { return settings_; }
    bool sending() const { return sender_ != nullptr && settings_.CanSend(); }

    // Every event as it is queued (the sim lists them).
    engine::Event<const AnalyticsEvent&> onQueued;

    // The hub that is running, or nullptr.
    static AnalyticsHub* Current();

private:
    void LogDropped();

    AnalyticsSettings settings_;
    AnalyticsOutbox outbox_;
    std::unique_ptr<AnalyticsSender> sender_;
    std::unique_ptr<OutboxFunnelService> funnel_;
    std::unique_ptr<OutboxAttributionService> attribution_;
    std::unique_ptr<OutboxSocialService> social_;
    std::string distinctId_;
    int64_t sentBefore_ = 0;  // what the sender had delivered when it stopped
    bool stopped_ = false;
    bool appendFailed_ = false;  // the last write failed and was logged
};

}  // namespace platform
