#pragma once
// The list from which the player builds and upgrades rides, with the prestige card.
//
// One card per ride the world offers, in two groups: the rides the player has (current
// attractions) and the rides still to buy or unlock (attractions). The groups may share
// one parent (a single scrolling list): a group's cards then sit after its header, in
// order, and before the next group's header.

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
class Transform;
}  // namespace engine
class Structures;
class UI_Panel;
class UpgradeButton;
class World;
struct StructuresData;

class UpgradePanel : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using OnShowConfirmPrestige = engine::StaticEvent<const SuperBigFloat&, const SuperBigFloat&,
                                                      const SuperBigFloat&, const SuperBigFloat&>;

    static inline NoArg onUpgrade{"UpgradePanel.onUpgrade"};
    static inline OnShowConfirmPrestige onShowConfirmPrestige{"UpgradePanel.onShowConfirmPrestige"};

    enum class Group { currentAttractions, attractions, secretAttractions };

    engine::Ref<engine::Text> parkLevelText;
    engine::Ref<engine::Text> parkLevelExpText;
    engine::Ref<engine::ParticleSystem> expGainParticle;
    engine::Ref<engine::Slider> expGainSlider;
    engine::Prefab upgradeContent;        // card template, upgrade style
    engine::Prefab upgradeContentLocked;  // card template, locked or buy style
    engine::Ref<engine::Transform> parentCurrentAttractions, parentAttractions, parentSecretAttractions;
    engine::Ref<engine::GameObject> objCurrentAttractions, objAttractions, objSecretAttractions;
    std::vector<engine::Ref<UpgradeButton>> upgradeButtons;  // in creation order
    std::vector<engine::Ref<Structures>> structuresControllers;
    float lastExpFillAmount = -1;
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::GameObject> prestigeCard;
    engine::Ref<engine::Button> prestigeButton;
    engine::Ref<engine::GameObject> prestigeLockButton;  // the lock overlay over the prestige card
    engine::Ref<engine::Text> prestigeAtLevelText;
    SuperBigFloat prestigeReward, softCurrencyReward, hardCurrencyReward, prestigePrice;

    void Awake() override;

    void OnWorldSpawned(World* world);
    void CreateButtonFromStructures(bool isWatchAds);
    // Refreshes every card.
    void RefreshStructuresLevel();
    // The card of the ride "ST00" (the tutorial points at it), or nullptr.
    UpgradeButton* GetPlaneUpgradeCard() const;
    // The card of a ride, or nullptr.
    UpgradeButton* FindCard(const std::string& uid) const;
    Group GroupOf(const UpgradeButton* card) const;

    void OnChangeButtonStyle(UpgradeButton* card);
    void OnStructureLevelChanged(StructuresData* data);
    void OnEXPChangedCalculated(float parkLv, const std::string& parkExp, float expFillAmount);
    void OnPrestigeReady(const SuperBigFloat& reward, const SuperBigFloat& softReward,
                         const SuperBigFloat& hardReward, bool isReady, const std::string& targetLevel);
    void OnPrestigeButtonTap();

private:
    struct Card {
        Group group;
        engine::Subscription styleChange;
    };

    UpgradeButton* MakeCard(Structures* ride, Group group, bool fromLockedTemplate);
    void AddCard(UpgradeButton* card, Group group, Structures* ride, bool readyToBuy, bool isForceUnlock);
    void DestroyCard(size_t index);
    void PlaceInGroup(engine::GameObject* card, Group group);
    engine::Transform* GroupParent(Group group) const;
    void RefreshGroupHeaders();
    void OnCoinChanged();
    // PrestigeCost of the next prestige (the save's prestigeCount row), 0 when none is left.
    SuperBigFloat NextPrestigePrice() const;

    std::vector<Card> cards_;  // one per entry of upgradeButtons
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> worldSubscriptions_;  // made on world spawn
};
