#pragma once
// One card of the upgrade panel: a ride's name, level, stats, the gain of its next level
// and the price, in one of five styles (repair, locked, buy, upgrade, max). A tap buys or
// upgrades the ride.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine
class Structures;
struct IAPContentData;
struct StructureLevelData;
struct StructuresData;

class UpgradeButton : public engine::Component {
public:
    // The style the last refresh chose.
    enum class Style { none, repair, locked, readyToBuy, upgrade, max };
    using OnButtonStyleChange = engine::Event<UpgradeButton*>;
    using OnRepairTap = engine::StaticEvent<const std::string&>;

    // The repair button of a premium ride: the offer (its UID) that sells the repair.
    static inline OnRepairTap onRepairTap{"UpgradeButton.onRepairTap"};

    // Display parts, laid out in the card's template; absent parts are skipped.
    std::vector<engine::Ref<engine::Text>> nameText;
    std::vector<engine::Ref<engine::Text>> levelTextShort;
    engine::Ref<engine::Text> rewardAtLevelText;
    std::vector<engine::Ref<engine::Text>> rewardText;
    engine::Ref<engine::Text> txtLevelReq;
    std::vector<engine::Ref<engine::Text>> upgradeCost;
    engine::Ref<engine::Text> durationText, ticketPriceText, capacityText, queueText, unloadText;
    engine::Ref<engine::Text> durationTextAddition, ticketPriceTextAddition, capacityTextAddition,
        queueTextAddition, unloadTextAddition;
    engine::Ref<engine::Text> levelTextShortInFill;
    engine::Ref<engine::Image> structuresImage;
    engine::Ref<engine::GameObject> milestoneRewardGroup, queueGroup, unloadGroup;
    std::vector<engine::Ref<engine::GameObject>> objsSoftCurrencyIcon, objsHardCurrencyIcon;
    engine::Ref<engine::ParticleSystem> expGainParticle;
    engine::Ref<engine::Slider> expGainSlider;
    engine::Ref<engine::GameObject> canUpgradeDisplay, cannotUpgradeDisplay, maxUpgradeDisplay,
        noRequirementDisplay, objUnlockedDisplay;
    std::vector<engine::Ref<engine::GameObject>> objsLockedDisplay, objsSpecial;
    engine::Ref<engine::Button> upgradeButton, btnRepair;

    // State.
    engine::Ref<Structures> structures;
    StructuresData* structuresData = nullptr;
    const IAPContentData* iapContentData = nullptr;
    int unlockAtLv = 0;
    bool isLock = false;
    bool isReadyToBuy = false;
    bool isRapidTap = false;  // set in the template: the card upgrades while held (RapidUpgrade)
    SuperBigFloat costToBuy;
    bool isPlayParticle = false;
    OnButtonStyleChange onButtonStyleChange;  // a ride was bought from this card
    Style style = Style::none;

    void Initialize(Structures* ride, bool readyToBuy, bool isForceUnlock);
    void RefreshDataToShow();
    void OnClickUpgradeButton();
    // The hold-to-repeat step: upgrades and answers true when there is a next level and the
    // coin balance covers costToBuy.
    bool IsCanUpgrade();
    void OnRepairButtonTap();
    void SetIAPContentData(const IAPContentData* data) { iapContentData = data; }

    std::string GetName() const;
    int GetLevel() const;
    int UnlockAtLv() const { return unlockAtLv; }
    StructuresData* m_StructuresData() const { return structuresData; }
    Structures* m_Structures() const;

    // "repair", "locked", "buy", "upgrade", "max" ("" before the first refresh).
    static const char* ToString(Style s);
    const char* StyleName() const { return ToString(style); }
    // The can-afford part is showing.
    bool IsAffordableShown() const;

private:
    bool IsPremium() const;
    const SuperBigFloat& PriceOf(const StructureLevelData& row) const;
    bool CanPay(const SuperBigFloat& price) const;
    void ShowLocked(bool locked, bool premium);
    void ShowCanCannot(bool show, bool can);
    void SetRewardTexts(const std::string& text);
    void SetCostTexts(const std::string& text);
    void ClearGains();

    std::vector<engine::Subscription> subscriptions_;
};

constexpr std::array<std::string_view, 6> EnumNames(UpgradeButton::Style) {
    return {"", "repair", "locked", "buy", "upgrade", "max"};
}
