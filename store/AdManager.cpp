/*
 * Passes a feature's request for a rewarded video to the adapter and judges the reply before
 * handing it back. ShowRewardedVideo stores the callback and the request time, then calls the
 * adapter, whose reply comes in through OnRewardedVideoCallback and is checked against the
 * connection and the elapsed time. Answer ends the request and puts the sleep setting back. There
 * is one callback and one request time, so a new request replaces one still waiting.
 */
#include "store/AdManager.h"

#include <algorithm>
#include <utility>

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Clock.h"
#include "engine/DateTimeText.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "store/AdMediationController.h"

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void RestoreSleep() {
    engine::Device::SetSleepTimeout(AdManager::kSystemSetting);
}

}  // namespace

void AdManager::Awake() {
    Instance = this;
}

::GameData* AdManager::m_GameData() const {
    if (gameData) return gameData;
    if (GameDataController* controller = GameServices::Owner()) return controller->gameData;
    return nullptr;
}

void AdManager::ShowRewardedVideo(Callback callback) {
    rewardedVideoCallback = std::move(callback);
    engine::Device::SetSleepTimeout(kNeverSleep);

    ::GameData* data = m_GameData();
    if (!data) engine::Debug::Log("gameData is null.");
    if (data && data->data.isAlwaysSkipWatchAds) {
        // Answered before the adapter is involved, so neither the connection check nor the minimum
        // watch time applies here.
        engine::Debug::Log("Always skip watch ads.");
        Answer(true);
        return;
    }

    // Must be set before the adapter is called: with no video available the adapter replies inside
    // that call, and the reply handler parses this text.
    dateTimeForCheckDuration = engine::DateTimeText::Invariant(engine::Clock::UtcNow());
    AdMediationController* adapter = adMediationController.get();
    if (!adapter) {
        // Without the adapter no video can play; the requester still hears back.
        engine::Debug::Log("adMediationController is null.");
        Answer(false);
        return;
    }
    adapter->ShowRewardedVideo([self = engine::Ref<AdManager>(this)](bool isSuccess) {
        if (AdManager* manager = self.get()) manager->OnRewardedVideoCallback(isSuccess);
    });
}

void AdManager::OnRewardedVideoCallback(bool isSuccess) {
    engine::Debug::Log(std::string("OnRewardedVideoCallback >> isSuccess: ") + BoolText(isSuccess));

    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        isSuccess = false;
        engine::Device::ShowAlert({"Error", "No Internet Connection", "Okay"});
        RestoreSleep();
        engine::Debug::Log(std::string("OnRewardedVideoCallback >> No Internet >> isSuccess: ") +
                           BoolText(isSuccess));
    }

    std::string text = dateTimeForCheckDuration;
    std::replace(text.begin(), text.end(), '_', ':');
    std::replace(text.begin(), text.end(), '-', '/');
    engine::DateTime requestedAt;
    if (text.empty() || !engine::DateTimeText::TryParse(text, requestedAt)) {
        RestoreSleep();
        engine::Debug::Log("Error >> Not had dateTimeForCheckDuration.");
        return;
    }

    // The limit itself does not count as watched: a success after exactly 5.0 seconds becomes
    // false, one after 30 seconds stays true, and a failure stays false however long it took.
    double elapsed = engine::Clock::UtcNow().SecondsSince(requestedAt);
    Answer(elapsed > kMinimumWatchSeconds ? isSuccess : false);
}

void AdManager::Answer(bool result) {
    // Cleared and the sleep setting restored before the call, so a requester that asks
    // again from inside its answer keeps its new request and the screen stays awake.
    Callback callback = std::exchange(rewardedVideoCallback, nullptr);
    RestoreSleep();
    if (callback) callback(result);
}
