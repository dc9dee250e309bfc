/*
 * Turns game events into named text events for the funnel service. Awake registers the listeners
 * and then connects; from then on a listener builds an event name and hands it to SendEvent, in
 * many cases through SendParkLevelEvent, which adds the park level as the value. SendEvent
 * compares the stored handle with the service's current one and connects again when they differ.
 * The listeners hold a raw this, so subscriptions_ has to be emptied before the object goes.
 */
#include "analytics/FunnelAnalyticsController.h"

#include "analytics/AnalyticsSettings.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "progression/ExperiencePanel.h"
#include "progression/QuestPanel.h"
#include "rewards/EmojiPanel.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "save/PlayerSave.h"
#include "store/IAPInfoPanel.h"
#include "store/IAPPanel.h"
#include "ui/TutorialManager.h"

FunnelAnalyticsController::FunnelAnalyticsController() : appDeployKey(AnalyticsSettings::FunnelKey()) {}

void FunnelAnalyticsController::Awake() {
    Subscribe();
    Connect();
}

void FunnelAnalyticsController::OnDestroy() {
    subscriptions_.clear();
}

void FunnelAnalyticsController::Connect() {
    instance = &platform::FunnelService::Current().GetInstance(appDeployKey);
    instance->Connect();
}

void FunnelAnalyticsController::SendEvent(const std::string& name, const std::string& value) {
    // The service in place now: one installed after the last connection gets connected first.
    platform::FunnelService::Instance& current = platform::FunnelService::Current().GetInstance(appDeployKey);
    // Also covers an event sent before the first Connect: instance is still null then and differs
    // from the current handle. Connect overwrites instance, so the send below goes to the new one.
    if (&current != instance) Connect();
    instance->SendEvent(name, value);
}

void FunnelAnalyticsController::SendParkLevelEvent(const std::string& name) {
    SendEvent(name, ParkLevel());
}

::PlayerSave* FunnelAnalyticsController::Save() const {
    // Looked up on each call, so a replaced save is followed. Null means either no controller or a
    // controller without a save; callers must check.
    GameDataController* controller = GameServices::Owner();
    return controller ? controller->playerSave : nullptr;
}

std::string FunnelAnalyticsController::ParkLevel() const {
    const ::PlayerSave* save = Save();
    return std::to_string(save ? save->data.experience.lv : 0);
}

void FunnelAnalyticsController::Subscribe() {
    auto& s = subscriptions_;
    // Makes a listener for events that carry one id: the name is prefix plus id, the value the
    // park level. With the prefix "iapstore_iap_try_", an id of "pack1" and level 7, it sends
    // iapstore_iap_try_pack1 with "7". The inner lambda copies prefix, because the reference is
    // gone once the subscription line ends.
    auto on = [this](const std::string& prefix) {
        return [this, prefix](const std::string& id) { SendParkLevelEvent(prefix + id); };
    };

    s.push_back(GameDataController::onAppUnpause.Subscribe([this] { Connect(); }));
    // The value comes with the event here, not from the park level. Step count "3" and step name
    // "build" give tutorial_funnel_3_build.
    s.push_back(TutorialManager::onTutorialProcess.Subscribe(
        [this](const std::string& stepCount, const std::string& stepName, const std::string& eventValue) {
            SendEvent("tutorial_funnel_" + stepCount + "_" + stepName, eventValue);
        }));
    // Sent from the level-up itself, before the level-up time is stamped anew: the delta is
    // the time since the previous level-up.
    s.push_back(ExperiencePanel::onLevelUpSuccess.Subscribe([this](bool) {
        ::PlayerSave* save = Save();
        // ParkLevel copes with a missing save, but the two play-time calls below would go through
        // a null pointer.
        if (!save) {
            engine::Debug::Log("FunnelAnalyticsController: no save; level-up not reported");
            return;
        }
        const std::string level = ParkLevel();
        SendEvent("parklevel_funnel_" + level, save->GetTotalPlayTime());
        SendEvent("parklevel_timedelta_" + level, save->GetTimeParkLevelUp());
    }));
    s.push_back(StructuresData::onStructureLevelChanged.Subscribe([this](StructuresData* ride) {
        // A null ride is skipped, since both its id and its level are read below.
        if (!ride) return;
        // The park level moves into the name and the ride's own level is the value: park level 4
        // and ride "r2" at level 3 give parklevel_structurelevel_4_r2 with "3".
        SendEvent("parklevel_structurelevel_" + ParkLevel() + "_" + ride->uniqueID,
                  std::to_string(ride->CurrentLevel().thisLevel));
    }));
    s.push_back(StructuresData::onUnlock.Subscribe(
        [this](const std::string& uid) { SendParkLevelEvent("structureunlock_" + uid); }));

    s.push_back(IAPInfoPanel::onForceImpression.Subscribe(on("starterpack_force_impression_")));
    s.push_back(IAPInfoPanel::onForceTry.Subscribe(on("starterpack_force_try_")));
    s.push_back(IAPInfoPanel::onForceSuccess.Subscribe(on("starterpack_force_success_")));
    s.push_back(IAPInfoPanel::onUserImpression.Subscribe(on("starterpack_usertrigger_impression_")));
    // Same prefix as the IAPInfoPanel event above, so impressions from either panel land under one
    // name. User tries and successes are merged the same way; the forced offer keeps names of its
    // own.
    s.push_back(IAPPanel::onStarterPackUserImpression.Subscribe(on("starterpack_usertrigger_impression_")));
    s.push_back(IAPInfoPanel::onUserTry.Subscribe(on("starterpack_usertrigger_try_")));
    s.push_back(IAPPanel::onStarterPackUserTry.Subscribe(on("starterpack_usertrigger_try_")));
    s.push_back(IAPInfoPanel::onUserSuccess.Subscribe(on("starterpack_usertrigger_success_")));
    s.push_back(IAPPanel::onStarterPackUserSuccess.Subscribe(on("starterpack_usertrigger_success_")));
    s.push_back(IAPPanel::onUserTry.Subscribe(on("iapstore_iap_try_")));
    s.push_back(IAPPanel::onUserSuccess.Subscribe(on("iapstore_iap_success_")));
    s.push_back(IAPPanel::onCoinBoosterBought.Subscribe(on("iapstore_boostergempurchase_")));
    s.push_back(IAPPanel::onCoinBought.Subscribe(on("iapstore_gemtocoin_")));

    // Each video offer reports three stages, shown, tapped and paid out, under one stem, so the
    // stages can be compared.
    s.push_back(EmojiPanel::onImpression.Subscribe(on("emojivideo_impression_")));
    s.push_back(EmojiPanel::onWatch.Subscribe(on("emojivideo_tapwatch_")));
    s.push_back(EmojiPanel::onRewarded.Subscribe(on("emojivideo_payout_")));
    s.push_back(Floating_Chest_Box_Panel::onImpression.Subscribe(on("chestvideo_impression_")));
    s.push_back(Floating_Chest_Box_Panel::onWatch.Subscribe(on("chestvideo_tapwatch_")));
    s.push_back(Floating_Chest_Box_Panel::onRewarded.Subscribe(on("chestvideo_payout_")));

    s.push_back(QuestPanel::onMainQuestSuccess.Subscribe(on("mainquestfunnel_")));
    s.push_back(QuestPanel::onDynamicQuestSuccess.Subscribe(on("dynamicquestcompletion_")));
}
