#pragma once
// Confirms a prestige: shows the multiplier now and after, the silver tickets to win and
// the price, and on confirmation pays, resets the park and restarts the game.

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PlayerSave;
class UI_Panel;
struct Database;

class PrestigeConfirmPanel : public engine::Component {
public:
    using OnPrestige = engine::StaticEvent<const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&>;
    static inline OnPrestige onPrestige{"PrestigeConfirmPanel.onPrestige"};

    SuperBigFloat prestigeReward;
    SuperBigFloat softCurrencyReward;
    SuperBigFloat hardCurrencyReward;
    SuperBigFloat prestigePrice;

    // Scene references.
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Text> softCurrencyText;
    engine::Ref<engine::Text> hardCurrencyText;
    engine::Ref<engine::Text> prestigeCurrencyText;
    engine::Ref<engine::Text> currentTicketPriceMultiplierText;
    engine::Ref<engine::Text> nextTicketPriceMultiplierText;
    engine::Ref<engine::Text> prestigeRewardText;
    engine::Ref<engine::Image> prestigeCurrencyIcon;  // beside the tickets won
    // The coin and gem lines of the offer, with their names: no prestige pays coins or gems,
    // so they stay hidden rather than promise what never comes.
    engine::Ref<engine::GameObject> objSoftCurrencyReward;
    engine::Ref<engine::GameObject> objHardCurrencyReward;
    std::vector<engine::Ref<engine::Text>> prestigePriceText;
    engine::Ref<engine::GameObject> objEnough;  // holds the confirm button
    engine::Ref<engine::GameObject> objNotEnough;
    engine::Ref<engine::Button> confirmButton;

    void Awake() override;
    void OnDestroy() override;

    void OnPrestigeReady(const SuperBigFloat& reward, const SuperBigFloat& softReward,
                         const SuperBigFloat& hardReward, bool isReady, const std::string& targetLevel);
    void OnShowConfirmPrestige(const SuperBigFloat& reward, const SuperBigFloat& softReward,
                               const SuperBigFloat& hardReward, const SuperBigFloat& price);
    void OnConfirmButtonTap();

    // A multiplier as the panels show it: a whole number followed by "x".
    static std::string MultiplierText(float multiplier);
    // A price: the short form above 1000, the whole number at or below.
    static std::string PriceText(const SuperBigFloat& price);

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();

private:
    std::vector<engine::Subscription> subscriptions_;
};
