/*
 * Keeps analytics events in an on-disk outbox and lets a background sender deliver them. The
 * constructor opens the outbox, starts the sender and installs three services built on this hub;
 * Queue stamps an event, appends it and wakes the sender. The sender's warnings reach the game log
 * only through Pump, so it has to be called from time to time. Stop undoes the setup, and
 * afterwards Queue discards events.
 */
#include "platform/AnalyticsHub.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform/FunnelService.h"
#include "platform/OutboxAttributionService.h"
#include "platform/OutboxFunnelService.h"
#include "platform/OutboxSocialService.h"
#include "platform/PurchaseAttributionService.h"
#include "platform/SocialService.h"
#include "platform/Uuid.h"

namespace platform {
namespace {

// Not owning: the hub built last, cleared by Stop only if it is still that hub.
AnalyticsHub* current = nullptr;

// A random id per install, kept with the preferences; it says nothing about the player.
std::string InstallId() {
    // A missing or malformed id is replaced and saved at once, so the next start finds the same
    // one.
    std::string id = engine::PlayerPrefs::GetString(AnalyticsHub::kDistinctIdKey);
    if (Uuid::IsV4(id)) return id;
    id = Uuid::V4();
    engine::PlayerPrefs::SetString(AnalyticsHub::kDistinctIdKey, id);
    engine::PlayerPrefs::Save();
    return id;
}

}  // namespace

AnalyticsHub::AnalyticsHub(const std::string& saveFolder) : AnalyticsHub(saveFolder, Options{}) {}

AnalyticsHub::AnalyticsHub(const std::string& saveFolder, Options options)
    : AnalyticsHub(saveFolder, options, AnalyticsSettings::Load(saveFolder)) {}

AnalyticsHub::AnalyticsHub(const std::string& saveFolder, Options options, AnalyticsSettings settings)
    : settings_(std::move(settings)), outbox_(options.capacity) {
    AnalyticsSettings::SetCurrent(settings_);
    // Set before the services go in, since Queue copies it into each event.
    distinctId_ = InstallId();
    std::string error;
    // Only a corrupt file is moved; after another failure it stays where it is and the hub runs on
    // without keeping events.
    if (!outbox_.Open(saveFolder, &error) && outbox_.corrupt()) {
        // A damaged file is kept aside for a look, and a fresh outbox carries on.
        const std::string aside = outbox_.FilePath() + ".unreadable";
        std::error_code ec;
        std::filesystem::rename(outbox_.FilePath(), aside, ec);
        // These are SQLite's side files for the moved database; left here they would sit beside
        // the fresh one, which they do not belong to.
        std::filesystem::remove(outbox_.FilePath() + "-wal", ec);
        std::filesystem::remove(outbox_.FilePath() + "-shm", ec);
        engine::Debug::LogWarning(fmt::format("Analytics: {} could not be opened ({}); moved aside to {}",
                                              outbox_.FilePath(), error, aside));
        error.clear();
        outbox_.Open(saveFolder, &error);
    }
    if (!outbox_.IsOpen())
        engine::Debug::LogError(
            fmt::format("Analytics: cannot open {}: {}; events are not kept", outbox_.FilePath(), error));
    LogDropped();
    if (outbox_.IsOpen() && options.startSender) {
        sender_ = std::make_unique<AnalyticsSender>(outbox_, settings_, options.sender);
        outbox_.CheckpointInBackground();
        sender_->Start();
        if (settings_.CanSend())
            engine::Debug::Log(fmt::format("Analytics: sending to {}", settings_.EndpointHost()));
        else
            engine::Debug::Log(
                fmt::format("Analytics: {}; events stay in the outbox", settings_.WhyNotSending()));
    }
    // Installed even with the outbox closed; Queue then still raises onQueued.
    funnel_ = std::make_unique<OutboxFunnelService>(*this);
    attribution_ = std::make_unique<OutboxAttributionService>(*this);
    social_ = std::make_unique<OutboxSocialService>(*this);
    FunnelService::Install(funnel_.get());
    PurchaseAttributionService::Install(attribution_.get());
    SocialService::Install(social_.get());
    current = this;
}

AnalyticsHub::~AnalyticsHub() {
    Stop();
}

// The order matters: stopped_ makes Queue refuse events, the sender halts before the last Pump so
// that its final log lines are taken, its total is copied before it is destroyed, and the outbox
// closes last because the sender works on it.
void AnalyticsHub::Stop() {
    if (stopped_) return;
    stopped_ = true;
    // Only our own: a newer hub may have put its services in since.
    if (&FunnelService::Current() == funnel_.get()) FunnelService::Install(nullptr);
    if (&PurchaseAttributionService::Current() == attribution_.get())
        PurchaseAttributionService::Install(nullptr);
    if (&SocialService::Current() == social_.get()) SocialService::Install(nullptr);
    if (current == this) current = nullptr;
    if (sender_) sender_->Stop();
    Pump();
    if (sender_) sentBefore_ = sender_->sent();
    sender_.reset();
    outbox_.Close();
}

void AnalyticsHub::Pump() {
    // Deleting the save clears every preference; the install is still the same one, so
    // its id goes back in (and is written with the game's next save).
    if (!stopped_ && !engine::PlayerPrefs::HasKey(kDistinctIdKey))
        engine::PlayerPrefs::SetString(kDistinctIdKey, distinctId_);
    if (sender_) {
        for (const std::string& line : sender_->TakeLog()) engine::Debug::LogWarning(line);
    }
    LogDropped();
}

void AnalyticsHub::LogDropped() {
    int64_t gone = outbox_.TakeDropped();
    if (gone == 0) return;
    engine::Debug::LogWarning(fmt::format("Analytics: the outbox is full ({} events); dropped the {} oldest",
                                          outbox_.capacity(), gone));
}

void AnalyticsHub::Queue(const std::string& service, const std::string& event,
                         nlohmann::ordered_json properties) {
    if (stopped_) return;
    AnalyticsEvent e;
    e.event = event;
    e.properties["service"] = service;
    // A property named service in the caller's set replaces the value put in above but keeps its
    // first place.
    for (auto& [key, value] : properties.items()) e.properties[key] = std::move(value);
    e.timestamp = engine::Clock::UtcNow().ToIso8601();
    e.distinctId = distinctId_;
    e.uuid = Uuid::V4();
    std::string error;
    if (!outbox_.Append(e.ToJson(), &error)) {
        // Said once (the open failure already was): a broken disk must not flood the log.
        if (outbox_.IsOpen() && !appendFailed_)
            engine::Debug::LogError(fmt::format("Analytics: event {} not kept: {}", event, error));
        // One report per run of failures: fail, fail, success, fail logs twice, as a success
        // clears the flag.
        appendFailed_ = true;
    } else {
        appendFailed_ = false;
        if (sender_) sender_->Wake();
    }
    // Raised whether or not the event was kept, so listeners cannot take it as proof of storage.
    onQueued.Invoke(e);
}

AnalyticsHub::Stats AnalyticsHub::stats() const {
    Stats s;
    s.queued = outbox_.size();
    // After Stop the sender is gone, and the total copied there answers instead.
    s.sent = sender_ ? sender_->sent() : sentBefore_;
    s.dropped = outbox_.droppedTotal();
    return s;
}

AnalyticsHub* AnalyticsHub::Current() {
    return current;
}

}  // namespace platform
