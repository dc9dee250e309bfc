/*
 * Runs one timed boost shared by rides, piers and visitors. Awake ties three reward sources to the
 * two grant handlers; each copies the tuning multipliers, settles a length in seconds and calls
 * Boost. Boost adds the length to tempBoostTimer, tells the listeners the boost is on and restarts
 * the BoostCountDown coroutine, which raises the off events at the end. The multipliers must be
 * copied before Boost, which sends whatever the fields hold.
 */
#include "rewards/Booster.h"

#include <cmath>

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "progression/ExperiencePanel.h"
#include "rewards/EmojiPanel.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "rewards/SkinsPanel.h"

void Booster::Awake() {
    levelUp_ = ExperiencePanel::onLevelUpSuccess.Subscribe(
        [this](bool isWatchAds) { OnLevelUpSuccess(isWatchAds); });
    emojiReward_ = EmojiPanel::onBoosterGet.Subscribe([this](float seconds) { OnEmojiTapSuccess(seconds); });
    chestReward_ = Floating_Chest_Box_Panel::onBoosterGet.Subscribe(
        [this](float seconds) { OnEmojiTapSuccess(seconds); });
}

void Booster::OnDestroy() {
    levelUp_.Reset();
    emojiReward_.Reset();
    chestReward_.Reset();
}

bool Booster::TakeMultipliers() {
    GameDataController* gdc = GameServices::Owner();
    if (!gdc || !gdc->gameData) {
        engine::Debug::LogError("Booster: no tuning settings");
        return false;
    }
    const GameData::Data& tuning = gdc->GameData().data;
    boostMultiplier = tuning.boosterMultiplier;
    structureBoosterMultiplier = tuning.structureBoosterMultiplier;
    pierBoosterMultiplier = tuning.pierBoosterMultiplier;
    visitorBoosterMultiplier = tuning.visitorBoosterMultiplier;
    return true;
}

void Booster::OnLevelUpSuccess(bool isWatchAds) {
    if (!TakeMultipliers()) return;
    const BoosterContentData* record = GameServices::Design()->data.boosterData.GetData("BS00");
    if (!record) {
        engine::Debug::LogError("Booster: no booster BS00 in the design data");
        return;
    }
    float duration = record->data.Booster_Duration;
    if (isWatchAds) duration *= 2;
    boostTimer = duration;
    Boost(duration);
}

void Booster::OnEmojiTapSuccess(float timerOverride) {
    if (!TakeMultipliers()) return;
    boostTimer = timerOverride;
    Boost(timerOverride);
}

void Booster::Boost(float timer) {
    tempBoostTimer += timer;
    isBoosting_ = true;
    // Listeners get the length of this grant, not the sum: 10 seconds added to a boost with 20
    // left sends 10.
    onBoostStructureEvent.Invoke(structureBoosterMultiplier, true, timer);
    onBoostPierEvent.Invoke(pierBoosterMultiplier, true, timer);
    onBoostVisitorEvent.Invoke(visitorBoosterMultiplier, true, timer);
    engine::Debug::Log(
        "Global Boost has start! boostMultiplier: " + engine::NumberText::Default(boostMultiplier) +
        ", boostTimer: " + engine::NumberText::Default(timer));
    StopRoutine(kCountDown);
    // The stopped coroutine can't reach its own reset of this flag; left true, TicksLeft would
    // count a tick that no longer runs.
    tickRunning_ = false;
    StartRoutine(kCountDown, BoostCountDown());
}

void Booster::TriggerBoostEvent() {
    OnBoostEvent.Invoke();
    onBoost.Invoke();
}

void Booster::TriggerFinishBoostEvent() {
    OnFinishBoostEvent.Invoke();
    onFinishBoost.Invoke();
}

int Booster::TicksLeft() const {
    if (!isBoosting_) return 0;
    // 2.5 seconds waiting gives floor 2 + 1 = 3 ticks, as the loop starts at 2.5, 1.5 and 0.5;
    // below zero no further tick starts.
    const int waiting = tempBoostTimer >= 0 ? static_cast<int>(std::floor(tempBoostTimer)) + 1 : 0;
    return waiting + (tickRunning_ ? 1 : 0);
}

engine::Routine Booster::BoostCountDown() {
    TriggerBoostEvent();
    // The loop also runs for 0: d seconds make d + 1 ticks.
    while (tempBoostTimer >= 0) {
        if (SkinsPanel::IsSkinsSelecting()) {
            co_await engine::NextFrame{};
            continue;
        }
        // The second is taken off before it runs, so during the last tick of a whole-second boost
        // the timer is -1, and a 5 second grant then leaves 4, good for 5 ticks.
        tempBoostTimer -= 1;
        tickRunning_ = true;
        float second = 1.0f;
        while (second > 0) {
            co_await engine::NextFrame{};
            // Time stands still while a skin is being chosen, in mid-tick as well as between
            // ticks.
            if (!SkinsPanel::IsSkinsSelecting()) second -= engine::Time::deltaTime();
        }
        tickRunning_ = false;
    }
    isBoosting_ = false;
    TriggerFinishBoostEvent();
    onBoostStructureEvent.Invoke(structureBoosterMultiplier, false, 0);
    onBoostPierEvent.Invoke(pierBoosterMultiplier, false, 0);
    onBoostVisitorEvent.Invoke(visitorBoosterMultiplier, false, 0);
    // Drops the negative rest of the last tick, which would otherwise shorten the next boost.
    tempBoostTimer = 0;
    co_await engine::NextFrame{};
}
