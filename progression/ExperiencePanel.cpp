/*
 * Ties the park's Experience to the save, the design data and the level-up panel. Each world spawn
 * loads the experience from the save, and Initialize then pays any reward still owed and
 * subscribes to the gain events and buttons. Gains run through RefreshEXPVisual, which adds, saves
 * and then broadcasts. A level-up runs from a button through LevelUp to GetParkLevelReward, which
 * advances the level and pays; a refresh with a gain of zero then writes the new state to the
 * save.
 */
#include "progression/ExperiencePanel.h"

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/EXPUnlocksData.h"
#include "data/GameData.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "progression/Experience.h"
#include "progression/LevelUpRewardSlot.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "save/SaveDateTime.h"
#include "store/AdManager.h"
#include "ui/DebugPanel.h"
#include "ui/UI_Panel.h"

ExperiencePanel::ExperiencePanel() : experience(std::make_unique<Experience>()) {}
ExperiencePanel::~ExperiencePanel() = default;

::PlayerSave* ExperiencePanel::m_PlayerSave() {
    return GameServices::Save();
}

::Database* ExperiencePanel::m_Database() {
    return GameServices::Design();
}

::GameData* ExperiencePanel::m_GameData() {
    return GameServices::Tuning();
}

void ExperiencePanel::Awake() {
    // These two subscriptions last from Awake to OnDestroy, while those in worldSubscriptions_ are
    // rebuilt at each spawn.
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); });
    cheatPrestige_ = DebugPanel::onCheatPrestige.Subscribe([this] { CheatPrestige(); });
}

void ExperiencePanel::OnDestroy() {
    // The handlers capture a bare `this`, so they must be gone before the component is.
    worldSpawned_.Reset();
    cheatPrestige_.Reset();
    worldSubscriptions_.clear();
}

void ExperiencePanel::OnWorldSpawned(World*) {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::LogError("ExperiencePanel: no save or design data");
        return;
    }
    // The table goes in first because Load picks its row from it. The rows are used in place, so
    // reward flags set at run time are written into the design data's own table.
    experience->SetData(&db->data.experienceLevelDatas, m_GameData());
    experience->Load(save->data.experience, [this] { Initialize(); });
}

void ExperiencePanel::Initialize() {
    // Pays the loaded level's reward if the save says it was not yet received, undoubled and
    // without advancing the level.
    GetParkLevelReward(false, false);
    // A second world spawn in the same scene must not double every gain.
    worldSubscriptions_.clear();
    worldSubscriptions_.push_back(GameController::onEXPChanged.Subscribe(
        [this](float exp, Experience* e) { RefreshEXPVisual(exp, e); }));
    worldSubscriptions_.push_back(
        Structures::onEXPChanged.Subscribe([this](float exp, Experience* e) { RefreshEXPVisual(exp, e); }));
    if (normalLevelUp)
        worldSubscriptions_.push_back(
            normalLevelUp->onClick.Subscribe([this] { OnNormalLevelUpButtonTap(); }));
    // Both buttons share one handler, which decides at the tap whether a video is needed.
    for (const auto& button : {doubleRewardLevelUp, doubleRewardLevelUpNoAds}) {
        if (button)
            worldSubscriptions_.push_back(
                button->onClick.Subscribe([this] { OnDoubleRewardLevelUpButtonTap(); }));
    }
    worldSubscriptions_.push_back(DebugPanel::onParkLevelUp.Subscribe([this] { OnCheatParkLevelUp(); }));
    isWorldDelegateSuccess = true;
    // A gain of zero changes no amount, but it stores the reward flag set above and gives the
    // displays their first values before onInitialize goes out.
    RefreshEXPVisual(0);
    CheckPrestige();
    onInitialize.Invoke();
}

void ExperiencePanel::SetShown(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

bool ExperiencePanel::IsDoubleRewardFree() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) return false;
    // Judged by the copy in the save, not by the live Experience, so a gain counts here only once
    // SaveTo has run.
    const ExperienceSave& saved = save->data.experience;
    const auto required = db->data.expUnlocksData.GetEXPReq(EXPUnlocksData::Type::parkUpgradeDoubleEffect);
    // The level test stands on its own: at level 2 the double is free even without a threshold,
    // and at level 3 the threshold decides.
    return (required && saved.currentExp.IsGreaterOrEqual(*required)) || saved.lv <= 2;
}

void ExperiencePanel::RefreshDoubleRewardButtons() {
    // The buttons follow the rule the doubled tap applies: a no-video button that still
    // asked for a video, with the plain button hidden, would leave no way to level up
    // without one.
    isNoAdsEnable = IsDoubleRewardFree();
    SetShown(normalLevelUp, !isNoAdsEnable);
    SetShown(doubleRewardLevelUp, !isNoAdsEnable);
    if (objDoubleRewardLevelUpNoAds) objDoubleRewardLevelUpNoAds->SetActive(isNoAdsEnable);
}

void ExperiencePanel::RefreshEXPVisual(float exp, Experience*) {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::LogError("ExperiencePanel: no save");
        return;
    }
    RefreshDoubleRewardButtons();
    // The order matters: the gain is added, then saved, then announced, so a listener that reads
    // the save finds the new amount. The gain goes to this panel's own Experience; the one passed
    // with the event is ignored.
    experience->GetEXP(exp);
    experience->SaveTo(save->data.experience);
    onEXPChanged.Invoke(exp, experience.get());

    const ExperienceLevelData* next = experience->GetNextLevel();
    // Without a next level there is no requirement to show, so the text is MAX.
    const std::string parkExp =
        next ? experience->CurrentExp().ToString() + "/" + next->experienceNeeded.ToString() + " EXP" : "MAX";
    onEXPChangedCalculated.Invoke(static_cast<float>(experience->CurrentLevel().parkLevel), parkExp,
                                  experience->GetCurrentEXPFillAmount());
}

void ExperiencePanel::OnParkLevelFullButtonTap() {
    const ExperienceLevelData* next = experience->GetNextLevel();
    if (!next) return;
    ::Database* db = m_Database();
    if (!db) {
        engine::Debug::LogError("ExperiencePanel: no design data");
        return;
    }
    if (nextParkLevelText) nextParkLevelText->text = std::to_string(next->parkLevel);
    RefreshDoubleRewardButtons();

    // A level may grant fewer rewards than the one shown before, so all slots are switched off and
    // only those with a reward are filled again.
    for (auto& slot : levelUpRewardSlots) {
        if (slot) slot->TurnOff();
    }
    // Fills one slot with a ride. An empty id or an absent slot is skipped quietly; an unknown id
    // is logged and its slot stays off, but the panel still opens.
    auto rideSlot = [&](size_t index, const std::string& uid) {
        if (uid.empty() || index >= levelUpRewardSlots.size() || !levelUpRewardSlots[index]) return;
        const StructuresData* ride = db->GetStructuresData(uid);
        if (!ride) {
            engine::Debug::LogError("ExperiencePanel: no ride " + uid + " for the level-up reward");
            return;
        }
        levelUpRewardSlots[index]->SetData(ride->icon, false, 0.0f, ride->displayName);
    };
    rideSlot(0, next->rewardVar1);
    rideSlot(1, next->rewardVar2);
    // Slot 2 is for gems, slots 0 and 1 for rides. The plain quantity is shown, since doubling
    // does not touch gems.
    if (next->gemQuantity > 0 && levelUpRewardSlots.size() > 2 && levelUpRewardSlots[2]) {
        const CurrencyData& gems = db->data.hardCurrencyData;
        levelUpRewardSlots[2]->SetData(gems.icon, true, next->gemQuantity, gems.displayName);
    }

    if (fireWorksDurationText) {
        const BoosterContentData* booster = db->data.boosterData.GetData("BS00");
        // A missing booster is logged and shown with a duration of 0 instead of blocking the
        // panel.
        const float duration = booster ? booster->data.Booster_Duration : 0.0f;
        if (!booster) engine::Debug::LogError("ExperiencePanel: no booster BS00");
        fireWorksDurationText->text = "+ " + engine::NumberText::Default(duration) + "secs Fireworks Booster";
    }
    if (uiPanel) uiPanel->Show();
}

void ExperiencePanel::OnNormalLevelUpButtonTap() {
    engine::Debug::Log("OnNormalLevelUpButtonTap");
    LevelUp(false);
}

void ExperiencePanel::OnDoubleRewardLevelUpButtonTap() {
    engine::Debug::Log("OnDoubleRewardLevelUpButtonTap");
    // Checked again at the tap, since the save may have changed after the buttons were drawn. When
    // free, it goes straight to the path of a watched video.
    if (IsDoubleRewardFree()) {
        OnRewardedVideoWatched(true);
        return;
    }
    if (!AdManager::Instance) {
        engine::Debug::LogError("ExperiencePanel: no AdManager");
        return;
    }
    AdManager::Instance->ShowRewardedVideo([self = engine::Ref<ExperiencePanel>(this)](bool isSuccess) {
        // The answer may come after the scene has gone.
        if (self) self->OnRewardedVideoWatched(isSuccess);
    });
}

void ExperiencePanel::OnRewardedVideoWatched(bool isSuccess) {
    // A video that did not succeed changes nothing: the level stays and the panel is not hidden.
    if (!isSuccess) return;
    LevelUp(true);
}

void ExperiencePanel::LevelUp(bool isDouble) {
    // A tap at the last level (a stale panel) changes nothing.
    if (!experience->GetNextLevel()) return;
    // Advancing and paying come first, so the refresh below saves the new level with its reward
    // flag, and listeners of onLevelUpSuccess already see the new level. CheckPrestige comes later
    // because it reads that level too.
    GetParkLevelReward(isDouble, true);
    RefreshEXPVisual(0);
    onLevelUpSuccess.Invoke(isDouble);
    // RefreshEXPVisual has already sent this event once; it goes out again after the
    // onLevelUpSuccess listeners have run.
    onEXPChanged.Invoke(0, experience.get());
    CheckPrestige();
    if (::PlayerSave* save = m_PlayerSave()) save->data.dtOnParkLevelUp = SaveDateTime::NowText();
    if (uiPanel) uiPanel->Hide();
}

void ExperiencePanel::GetParkLevelReward(bool isDouble, bool isLevelUp) {
    ::PlayerSave* save = m_PlayerSave();
    // Tested before the level advances, so without a save the player does not move up a level
    // whose reward could not be paid.
    if (!save) {
        engine::Debug::LogError("ExperiencePanel: no save");
        return;
    }
    if (isLevelUp) experience->SuccessUpgradeLevel();
    // Taken after the upgrade, so on a level-up this is the row just entered.
    ExperienceLevelData& level = experience->CurrentLevel();
    // Each row pays once. SuccessUpgradeLevel clears the flag, so a level-up gets past this line,
    // while a reload of a paid level stops here.
    if (level.isGetReward) return;
    if (!level.rewardVar1.empty()) save->AddAttaction(level.rewardVar1);
    if (!level.rewardVar2.empty()) save->AddAttaction(level.rewardVar2);
    // This marks only the table row. It reaches the save through the RefreshEXPVisual(0) that both
    // callers, Initialize and LevelUp, run afterwards.
    level.isGetReward = true;

    // Doubling applies to coins alone: 500 become 1000, while rides and gems are granted once.
    const float coins = level.coinQuantity * (isDouble ? 2.0f : 1.0f);
    if (coins > 0) save->GiveMeSoftCurrency(SuperBigFloat(coins));
    if (level.gemQuantity > 0) {
        const SuperBigFloat gems(level.gemQuantity);
        // The gem counter moves with the reward flight.
        save->GiveMeHardCurrency(gems, true);
        // The flight starts at the double button whenever that reference is set, even for a plain
        // level-up, and otherwise at this panel.
        const glm::vec3 from = doubleRewardLevelUp ? UI_Coin_Fly_Effect::ScreenPoint(*doubleRewardLevelUp)
                                                   : UI_Coin_Fly_Effect::ScreenPoint(*this);
        onRewardSendPosition.Invoke(from, gems, CurrencyType::hard, false, 0);
    }
}

void ExperiencePanel::CheckPrestige() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) return;
    // The row is chosen by the saved prestige count; without a row for it, nothing is announced.
    const PrestigeLevelData::Data* row = db->data.prestigeData.GetPrestigeData(save->data.prestigeCount);
    if (!row) return;
    const int parkLevel = experience->CurrentLevel().parkLevel;
    const SuperBigFloat prestigeReward(row->rewardVar_1, 0);
    const SuperBigFloat softCurrencyReward(row->rewardVar_2, 0);
    const SuperBigFloat hardCurrencyReward(row->rewardVar_3, 0);
    // With a requirement of 50 and a show level of 40, level 39 sends nothing, level 45 sends the
    // rewards as locked with a hint, and level 50 sends them as ready.
    if (parkLevel < row->parkLevelRequirement) {
        if (parkLevel < row->showLevelRequirement) return;
        onPrestigeReady.Invoke(prestigeReward, softCurrencyReward, hardCurrencyReward, false,
                               "Prestige unlocks at lv." + std::to_string(row->parkLevelRequirement));
        return;
    }
    onPrestigeReady.Invoke(prestigeReward, softCurrencyReward, hardCurrencyReward, true, "");
}

// Announces the same rewards as CheckPrestige but skips the level tests, so prestige is reported
// as ready at any park level.
void ExperiencePanel::CheatPrestige() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) return;
    const PrestigeLevelData::Data* row = db->data.prestigeData.GetPrestigeData(save->data.prestigeCount);
    if (!row) return;
    onPrestigeReady.Invoke(SuperBigFloat(row->rewardVar_1, 0), SuperBigFloat(row->rewardVar_2, 0),
                           SuperBigFloat(row->rewardVar_3, 0), true, "");
}

void ExperiencePanel::OnCheatParkLevelUp() {
    const ExperienceLevelData* next = experience->GetNextLevel();
    // With 300 needed and 250 held, 50 is missing and goes in as an ordinary gain. That fills the
    // bar but leaves the level-up itself to the panel's buttons; at the last level the gain is 0.
    float missing =
        next ? SuperBigFloat::ToFloat(next->experienceNeeded.Minus(experience->CurrentExp())) : 0.0f;
    // A bar already past full must not lose experience.
    if (missing < 0) missing = 0;
    RefreshEXPVisual(missing);
}
