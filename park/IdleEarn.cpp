#include "park/IdleEarn.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/NumberText.h"
#include "park/GameController.h"
#include "park/ParkEvents.h"
#include "park/World.h"
#include "save/PlayerSave.h"
#include "save/SaveDateTime.h"

::PlayerSave* IdleEarn::m_PlayerSave() {
    return GameServices::Save();
}

GameDataController* IdleEarn::m_GameData() {
    return GameServices::Owner();
}

void IdleEarn::Awake() {
    subscriptions_.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawn(w); }));
    subscriptions_.push_back(GameDataController::onAppUnpause.Subscribe([this] { OnAppUnPause(); }));
    subscriptions_.push_back(
        ParkEvents::onIdleEarningCheat.Subscribe([this](int seconds) { OnCheatIdleEarning(seconds); }));
}

void IdleEarn::OnAppUnPause() {
    if (world) OnWorldSpawn(nullptr);
}

void IdleEarn::OnWorldSpawn(World* spawnedWorld) {
    if (spawnedWorld) world = spawnedWorld;
    ::PlayerSave* save = m_PlayerSave();
    GameDataController* gdc = m_GameData();
    if (!save || !gdc || !gdc->gameData) {
        engine::Debug::Log("IdleEarn: no save store or game data");
        return;
    }
    // At start-up nothing is owed until an offer is made below; until it is collected the
    // quit time stays, and once nothing is owed every save renews it, so time spent playing
    // is never paid as time away.
    if (spawnedWorld) save->isCollectedOfflineIdleEarn = true;
    if (!save->data.isTutorialSuccess || save->data.dtOnQuit.empty() || !world) return;
    const SuperBigFloat rate = world->GetIdleEarning(true);
    engine::DateTime quit;
    if (!SaveDateTime::TryParse(save->data.dtOnQuit, quit)) {
        // Nothing is offered for this absence; the next save writes a fresh quit time.
        if (!loggedUnreadableQuit_) {
            engine::Debug::Log("No save for idle earning");
            loggedUnreadableQuit_ = true;
        }
        save->isCollectedOfflineIdleEarn = true;
        return;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    const double seconds = now.SecondsSince(quit);
    if (!(seconds > 0)) {
        // A quit time ahead of now (a clock that was fast, or was set back) is no time away,
        // counted once: the quit time starts again from now.
        save->data.dtOnQuit = SaveDateTime::ToText(now);
        save->data.dtOnAwayCounted = save->data.dtOnQuit;
        save->isCollectedOfflineIdleEarn = true;
        return;
    }
    // The timers count each absence once: an offer left uncollected keeps its quit time, but
    // the time up to the last save (or the last count) has been counted already.
    double away = seconds;
    engine::DateTime counted;
    if (SaveDateTime::TryParse(save->data.dtOnAwayCounted, counted) && counted.SecondsSince(quit) > 0)
        away = std::max(0.0, now.SecondsSince(counted));
    save->data.dtOnAwayCounted = SaveDateTime::ToText(now);
    if (away > 0) onOfflineTimer.Invoke(static_cast<float>(away));
    Offer(rate, seconds, false);
}

void IdleEarn::OnCheatIdleEarning(int secondCheat) {
    GameDataController* gdc = m_GameData();
    if (!world || !gdc || !gdc->gameData) {
        engine::Debug::Log("IdleEarn: no world to cheat idle earning on");
        return;
    }
    Offer(world->GetIdleEarning(true), static_cast<double>(secondCheat), true);
}

void IdleEarn::Offer(const SuperBigFloat& rate, double seconds, bool always) {
    const ::GameData::Data& tuning = m_GameData()->GameData().data;
    const double capSeconds = static_cast<double>(tuning.maxHourIdleEarn) * 3600.0;
    if (seconds / 3600.0 > tuning.maxHourIdleEarn) seconds = capSeconds;
    // The rate already carries idleMultiplier; the offline amount carries it once more.
    const SuperBigFloat amount = rate.Multiply(static_cast<float>(seconds)).Multiply(tuning.idleMultiplier);
    const double capMinutes = static_cast<double>(tuning.maxHourIdleEarn) * 60.0;
    const double minutes = seconds / 60.0;
    const std::string timePass = engine::NumberText::Format(minutes, "f0") + "/" +
                                 engine::NumberText::Format(capMinutes, "f0") + " minutes";
    const std::string maxTime = engine::NumberText::Format(capMinutes, "f0") + "min";
    // A cap of zero would divide by zero; nothing of it is used then.
    const float fillAmount = capMinutes > 0 ? static_cast<float>(minutes / capMinutes) : 0.0f;
    if (!always && !(seconds > tuning.minIdleTime)) return;
    if (!always) {
        if (::PlayerSave* save = m_PlayerSave()) save->isCollectedOfflineIdleEarn = false;
    }
    onIdleEarning.Invoke(amount, timePass, maxTime, fillAmount);
}
