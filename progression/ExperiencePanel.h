#pragma once
// The park's experience and level-up flows (the level-up panel). Every experience gain
// (passive, guests, rides, upgrades) goes through RefreshEXPVisual, which saves it and
// tells the level displays; the level-up itself is the player's choice on this panel.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class Experience;
class LevelUpRewardSlot;
class PlayerSave;
class UI_Panel;
class World;
struct Database;
struct GameData;

class ExperiencePanel : public engine::Component {
public:
    using OnEXPChanged = engine::StaticEvent<float, Experience*>;
    using OnEXPChangedCalculated = engine::StaticEvent<float, const std::string&, float>;
    using OnLevelUpSuccess = engine::StaticEvent<bool>;
    using OnPrestigeReady = engine::StaticEvent<const SuperBigFloat&, const SuperBigFloat&,
                                                const SuperBigFloat&, bool, const std::string&>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    static inline OnEXPChanged onEXPChanged{"ExperiencePanel.onEXPChanged"};
    static inline OnEXPChangedCalculated onEXPChangedCalculated{"ExperiencePanel.onEXPChangedCalculated"};
    static inline OnLevelUpSuccess& onLevelUpSuccess = ParkEvents::onLevelUpSuccess;
    static inline OnPrestigeReady onPrestigeReady{"ExperiencePanel.onPrestigeReady"};
    static inline engine::StaticEvent<>& onInitialize = ParkEvents::onLevelInitialize;
    static inline OnRewardSendPosition onRewardSendPosition{"ExperiencePanel.onRewardSendPosition"};

    std::unique_ptr<Experience> experience;

    // Scene references.
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Button> normalLevelUp;
    engine::Ref<engine::Button> doubleRewardLevelUp;
    engine::Ref<engine::Button> doubleRewardLevelUpNoAds;
    engine::Ref<engine::GameObject> objDoubleRewardLevelUpNoAds;
    engine::Ref<engine::Text> nextParkLevelText;
    engine::Ref<engine::Text> fireWorksDurationText;
    std::vector<engine::Ref<LevelUpRewardSlot>> levelUpRewardSlots;

    bool isWorldDelegateSuccess = false;
    bool isNoAdsEnable = false;  // the doubled reward needs no video now

    ExperiencePanel();
    ~ExperiencePanel() override;

    void Awake() override;
    void OnDestroy() override;

    void OnWorldSpawned(World* world);
    void Initialize();

    void RefreshEXPVisual(float exp, Experience* source = nullptr);
    // Fills the panel with the next level's rewards and opens it; nothing at the last level.
    void OnParkLevelFullButtonTap();
    void OnNormalLevelUpButtonTap();
    void OnDoubleRewardLevelUpButtonTap();
    void OnRewardedVideoWatched(bool isSuccess);
    void GetParkLevelReward(bool isDouble, bool isLevelUp);
    void CheckPrestige();
    void CheatPrestige();
    void OnCheatParkLevelUp();

    // The doubled reward needs no video: the saved experience reached the threshold of the
    // free doubled level-up, or the saved park level is 2 or less.
    bool IsDoubleRewardFree();

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();
    ::GameData* m_GameData();

private:
    void LevelUp(bool isDouble);
    void RefreshDoubleRewardButtons();
    void SetShown(const engine::Ref<engine::Button>& button, bool on);

    engine::Subscription worldSpawned_;
    engine::Subscription cheatPrestige_;
    std::vector<engine::Subscription> worldSubscriptions_;
};
