#pragma once
// The daily delivery: on the first start of a later UTC day than the last delivery or
// purchase, every bought daily offer is listed with its day count and their coins, gems and
// hearts are paid together by either continue button, once; the save is written with the
// payment. The offers and their days live in the save's DailyRewardInventory.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class PlayerSave;
class UI_Panel;
class World;
struct Database;

class DailyRewardPanel : public engine::Component {
public:
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    // Starts the flight of each paid currency to its counter.
    static inline OnRewardSendPosition onRewardSendPosition{"DailyRewardPanel.onRewardSendPosition"};

    // Scene references (the save and the design data default to the controller's).
    ::PlayerSave* playerSave = nullptr;
    ::Database* database = nullptr;
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::GameObject> objSoftCurrencyReward;
    engine::Ref<engine::GameObject> objHardCurrencyReward;
    engine::Ref<engine::GameObject> objHeartCurrencyReward;
    engine::Ref<engine::Text> txtSoftCurrencyReward;
    engine::Ref<engine::Text> txtHardCurrencyReward;
    engine::Ref<engine::Text> txtHeartCurrencyReward;
    engine::Ref<engine::Text> txtDayBig;  // one line per offer: "<Name>: Day <n> of <maxDay>"
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnContinueXButton;

    // What the shown delivery pays.
    SuperBigFloat softCurrencyReward;
    SuperBigFloat hardCurrencyReward;
    SuperBigFloat heartCurrencyReward;
    glm::vec3 rewardPosition{0.0f};  // where the reward flights start: the button pressed

    void Awake() override;

    void OnWorldSpawned(World* world);
    // Developer shortcut: the delivery, whatever the date, while any offer is registered.
    void OnIAPDailyRewardNextDay();
    // Totals the collectable offers, fills the texts and shows the panel.
    void Initialize();
    // Pays the shown delivery once, advances its offers, saves and hides.
    void OnContinueTap(engine::Button* pressed);

    // A delivery is on the panel and not collected yet.
    bool HasReward() const { return hasReward_; }
    // The offers the shown delivery covers, in list order.
    const std::vector<std::string>& CollectableUIDs() const { return collectableUIDs_; }

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();

private:
    void Pay(const SuperBigFloat& total, CurrencyType type);

    bool hasReward_ = false;
    std::vector<std::string> collectableUIDs_;
    std::vector<engine::Subscription> subscriptions_;
};
