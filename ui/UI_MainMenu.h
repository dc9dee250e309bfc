#pragma once
// The main menu: the currency counters, the park-level bar with its level-full button and
// boost badge, the park's earning rate, the buttons that open the panels and their
// badges. Its upper and lower halves (`topWidget`, `bottomWidget`) fade out while the
// skin view looks at the park and are switched off by the tutorial.

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Object;
class Text;
}  // namespace engine
class BoostWidget;
class Currency_Lerp;
class Experience;
class PlayerSave;
class SmallNotification;
class UI_Panel;
class World;

class UI_MainMenu : public engine::Component {
public:
    using OnCoinBoosterInit =
        engine::StaticEvent<engine::Text*, engine::Text*, engine::GameObject*, engine::GameObject*>;
    using OnSkinsInit = engine::StaticEvent<>;

    ::PlayerSave* playerSave = nullptr;
    engine::Ref<engine::CanvasGroup> topWidget, bottomWidget;

    engine::Ref<engine::Text> idleEarningDisplay, softCurrencyDisplay, hardCurrencyDisplay,
        prestigeCurrencyDisplay, giftCurrencyDisplay, charmCurrencyDisplay,
        currentCoinBoosterMultiplierDisplay, currentCoinBoosterTimerDisplay;

    engine::Ref<UI_Panel> upgradePanel, expPanel, coinBoosterPanel, questPanel, skinsPanel, iapPanel;
    engine::Ref<UI_Panel> taskPanel;  // the achievements, opened by taskButton

    engine::Ref<engine::Button> upgradePanelButton, coinBoosterButton, questButton, skinsButton;
    std::vector<engine::Ref<engine::Button>> iapButton;
    engine::Ref<engine::Button> parkLevelButton, parkLevelFullButton;
    engine::Ref<engine::Button> taskButton;

    engine::Ref<engine::Image> expFill;
    engine::Ref<engine::Text> parkLevelText, parkExpText;
    engine::Ref<BoostWidget> parkLevelUpBoostWidget;

    engine::Ref<engine::Text> coinBoosterTimer, coinBoosterMultiplier;
    engine::Ref<engine::GameObject> timerObj, coinBoosterCombinedObj;
    engine::Ref<engine::Text> txtCoinBoosterIAP_x2_ForEver_Timer, txtCoinBoosterIAP_x10_30Min_Timer,
        txtCoinBoosterIAP_x10_12H_Timer, txtCoinBoosterIAP_x4_7D_Timer;
    engine::Ref<engine::GameObject> objCoinBoosterIAP_x2_ForEver, objCoinBoosterIAP_x10_30Min,
        objCoinBoosterIAP_x10_12H, objCoinBoosterIAP_x4_7D;

    std::vector<engine::Ref<SmallNotification>> iapSmallNotification;
    engine::Ref<SmallNotification> questSmallNotification, staffSmallNotification,
        decorationSmallNotification, coinBoosterSmallNotification;

    engine::Ref<Currency_Lerp> currencyLerpSoft, currencyLerpHard, currencyLerpPrestige, currencyLerpHeart,
        currencyLerpIAPCoinBooster;

    engine::Ref<World> world;
    bool isNeedToRefreshMultipler = false;

    static inline OnCoinBoosterInit onCoinBoosterInit{"UI_MainMenu.onCoinBoosterInit"};
    static inline OnSkinsInit onSkinsInit{"UI_MainMenu.onSkinsInit"};

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnWorldSpawned(World* w);
    void OnUpgradeStructures();
    void ReceivedMultiplierChange();
    void RefreshCurrencyFromSave();
    void OnPlayerSaveLoaded();
    void RefreshEXPVisual(float exp, Experience* experience);
    void OnLevelUpButtonTap(bool isWatchAds);
    void OnBoosterEvent(float boostMultiplier, bool isOn, float boostTimer);
    void OnQuestStateChange(bool isComplete, bool isSeen, bool isDelay);
    void OnSkinsPause(bool isPause);
    void OnSkinsFocus(engine::Object* obj);
    void OnCoinBoosterMultiplierValueChange(float multiplier);
    void OnIAPBoosterTimerRun();

    // The badges, from the save's unseen markers.
    void RefreshCoinBoosterBadge();
    void RefreshShopBadges();
    void RefreshSkinsBadge();

    // Opening panels, as the buttons do.
    void OpenUpgradePanel();
    void OpenParkLevelPanel();
    void OpenCoinBoosterPanel();
    void OpenQuestPanel();
    void OpenSkinsPanel();
    void OpenShopPanel();
    void OpenTaskPanel();

    // The "hh:mm:ss" of a shop coin booster's seconds left (hours of the day part only).
    static std::string BoosterTimerText(float seconds);

private:
    enum Slot { kRateRefresh };
    engine::Routine RateRefresh();
    ::PlayerSave* Save();
    void InitializeCounters();
    void OnCurrencyChanged(Currency_Lerp* counter, SuperBigFloat& balance, const SuperBigFloat& change,
                           SuperBigFloat::MathType mathType, bool showGains);
    void BindButtons();

    std::vector<engine::Subscription> subscriptions_;
};
