/*
 * Keeps the main menu's texts, badges and buttons in step with the game. Awake subscribes to
 * world, upgrade, experience, boost, shop, quest and save events, and the handlers read the save
 * record or the current world and write to the widgets. Balances reach their counters by two
 * routes: a change event adjusts one counter, while a load, level-up or prestige sets them again
 * from the save. The idle rate comes from the world, so its text waits until OnWorldSpawned has
 * stored one. Widget references may be unset, and the handlers then skip them.
 */
#include "ui/UI_MainMenu.h"

#include <cmath>

#include "data/ExperienceLevelData.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "park/World.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "progression/PrestigeConfirmPanel.h"
#include "progression/QuestPanel.h"
#include "rewards/BoostWidget.h"
#include "rewards/Booster.h"
#include "rewards/CoinBoosterPanel.h"
#include "rewards/SkinsPanel.h"
#include "save/PlayerSave.h"
#include "store/IAPPanel.h"
#include "ui/Currency_Lerp.h"
#include "ui/DebugPanel.h"
#include "ui/SmallNotification.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradePanel.h"

namespace {

// Takes a plain pointer so that a button of whatever component type can be passed through get();
// an unset reference arrives as null and is ignored.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

void ShowPanel(const engine::Ref<UI_Panel>& panel) {
    if (panel) panel->Show();
}

}  // namespace

::PlayerSave* UI_MainMenu::Save() {
    // A record assigned to this component wins over the one from GameServices. Callers treat null
    // as nothing to show.
    return playerSave ? playerSave : GameServices::Save();
}

// The save record must be reachable by now: the balance and load hooks are made here and nowhere
// else, and without a record a log line is all that happens.
void UI_MainMenu::Awake() {
    auto& s = subscriptions_;
    s.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
    s.push_back(GameController::onCheckIdleEarning.Subscribe([this] { OnUpgradeStructures(); }));
    s.push_back(UpgradePanel::onUpgrade.Subscribe([this] { OnUpgradeStructures(); }));
    s.push_back(Structures::onPurchaseSuccess.Subscribe([this] { OnUpgradeStructures(); }));
    s.push_back(
        ExperiencePanel::onEXPChanged.Subscribe([this](float e, Experience* x) { RefreshEXPVisual(e, x); }));
    s.push_back(ExperiencePanel::onLevelUpSuccess.Subscribe([this](bool ads) { OnLevelUpButtonTap(ads); }));
    // The three amounts go unused, because the refresh reads the balances from the save.
    s.push_back(PrestigeConfirmPanel::onPrestige.Subscribe(
        [this](const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&) {
            RefreshCurrencyFromSave();
        }));
    s.push_back(Booster::onBoostStructureEvent.Subscribe(
        [this](float m, bool on, float t) { OnBoosterEvent(m, on, t); }));
    s.push_back(SkinsPanel::onPause.Subscribe([this](bool paused) { OnSkinsPause(paused); }));
    s.push_back(SkinsPanel::onFocus.Subscribe([this](engine::Object* o) { OnSkinsFocus(o); }));
    s.push_back(DebugPanel::onCheatEarningCurrency.Subscribe([this] { RefreshCurrencyFromSave(); }));
    s.push_back(QuestPanel::onQuestStateChanged.Subscribe(
        [this](bool complete, bool seen, bool delay) { OnQuestStateChange(complete, seen, delay); }));
    s.push_back(CoinBoosterPanel::onCoinBoosterMultiplierValueChange.Subscribe(
        [this](float multiplier) { OnCoinBoosterMultiplierValueChange(multiplier); }));
    s.push_back(CoinBoosterPanel::onNotificationChanged.Subscribe([this] { RefreshCoinBoosterBadge(); }));
    // The shop's badge counts the offers it lists that the player has not seen open.
    s.push_back(IAPPanel::onInitialized.Subscribe([this](IAPController*) { RefreshShopBadges(); }));
    if (UI_Panel* shop = iapPanel.get()) {
        // Counting at both ends of a visit lets the badge reflect what was seen in between.
        s.push_back(shop->OnTurnOn.Subscribe([this] { RefreshShopBadges(); }));
        s.push_back(shop->OnTurnOff.Subscribe([this] { RefreshShopBadges(); }));
    }

    if (::PlayerSave* save = Save()) {
        // The four balances live as long as the save record, through every reload.
        auto follow = [this](SuperBigFloat& balance, engine::Ref<Currency_Lerp>* counter, bool showGains) {
            // The counter comes as a pointer to the member reference and is resolved at each
            // change, so a widget assigned later is still found.
            return balance.onChangeValue.Subscribe([this, counter, showGains](SuperBigFloat& b,
                                                                              const SuperBigFloat& change,
                                                                              SuperBigFloat::MathType m) {
                OnCurrencyChanged(counter->get(), b, change, m, showGains);
            });
        };
        // Soft currency alone passes true. The other three counters follow spending but skip
        // gains, and catch up at the next InitializeCounters.
        s.push_back(follow(save->data.softCurrency, &currencyLerpSoft, true));
        s.push_back(follow(save->data.hardCurrency, &currencyLerpHard, false));
        s.push_back(follow(save->data.prestigeCurrency, &currencyLerpPrestige, false));
        s.push_back(follow(save->data.heartCurrency, &currencyLerpHeart, false));
        s.push_back(save->onLoaded.Subscribe([this](PlayerSave::PlayerData&) { OnPlayerSaveLoaded(); }));
    } else {
        engine::Debug::Log("UI_MainMenu: playerSave is null.");
    }

    BindButtons();
    if (giftCurrencyDisplay) giftCurrencyDisplay->SetText("0");
    if (charmCurrencyDisplay) charmCurrencyDisplay->SetText("0");
    if (parkLevelUpBoostWidget) parkLevelUpBoostWidget->Initialize();
}

void UI_MainMenu::BindButtons() {
    // Takes a pointer to member, so each Open method bound below must keep the form void(). The
    // click subscriptions go into the same vector as the event hooks and are released with them.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (UI_MainMenu::*open)()) {
        if (button) subscriptions_.push_back(button->onClick.Subscribe([this, open] { (this->*open)(); }));
    };
    bind(upgradePanelButton, &UI_MainMenu::OpenUpgradePanel);
    bind(parkLevelFullButton, &UI_MainMenu::OpenParkLevelPanel);
    bind(coinBoosterButton, &UI_MainMenu::OpenCoinBoosterPanel);
    bind(questButton, &UI_MainMenu::OpenQuestPanel);
    bind(skinsButton, &UI_MainMenu::OpenSkinsPanel);
    for (const auto& button : iapButton) bind(button, &UI_MainMenu::OpenShopPanel);
    bind(taskButton, &UI_MainMenu::OpenTaskPanel);
}

// Catches up on activation: badges are counted again, and a rate refresh that was asked for while
// the object was hidden runs now.
void UI_MainMenu::OnEnable() {
    RefreshCoinBoosterBadge();
    RefreshShopBadges();
    if (isNeedToRefreshMultipler) ReceivedMultiplierChange();
}

void UI_MainMenu::OnDestroy() {
    // The handlers capture this, while the static events they hang on outlive the menu, so they
    // have to be released here.
    subscriptions_.clear();
}

void UI_MainMenu::OnWorldSpawned(World* w) {
    // Stored before the events fire, so a listener that leads back to a rate refresh already finds
    // the new world.
    world = w;
    onCoinBoosterInit.Invoke(coinBoosterTimer.get(), coinBoosterMultiplier.get(), timerObj.get(),
                             coinBoosterCombinedObj.get());
    onSkinsInit.Invoke();
    RefreshSkinsBadge();
    RefreshCoinBoosterBadge();
}

// Writes the rate at once, unlike ReceivedMultiplierChange, which waits a frame. Upgrades reported
// before a world is known change nothing.
void UI_MainMenu::OnUpgradeStructures() {
    World* w = world.get();
    if (!w || !idleEarningDisplay) return;
    idleEarningDisplay->SetText(w->GetIdleEarning(true).ToString() + "<size=75%>/s</size>");
}

void UI_MainMenu::ReceivedMultiplierChange() {
    // Stopping the pending refresh first means that several changes within one frame end in a
    // single update. A routine needs an active object, so under a hidden parent the request is
    // kept in the flag for OnEnable.
    StopRoutine(kRateRefresh);
    if (gameObject()->activeInHierarchy()) {
        isNeedToRefreshMultipler = false;
        StartRoutine(kRateRefresh, RateRefresh());
    } else {
        isNeedToRefreshMultipler = true;
    }
}

engine::Routine UI_MainMenu::RateRefresh() {
    // The wait lets the other handlers of the current event finish before the rate is read. The
    // world is looked up afterwards, so one that was replaced meanwhile is not used.
    co_await engine::NextFrame{};
    World* w = world.get();
    if (w && idleEarningDisplay) idleEarningDisplay->SetText(w->GetIdleEarning(true).ToString() + "/s");
}

void UI_MainMenu::InitializeCounters() {
    ::PlayerSave* save = Save();
    if (!save) return;
    if (currencyLerpSoft) currencyLerpSoft->Initialize(save->data.softCurrency);
    if (currencyLerpHard) currencyLerpHard->Initialize(save->data.hardCurrency);
    if (currencyLerpPrestige) currencyLerpPrestige->Initialize(save->data.prestigeCurrency);
    if (currencyLerpHeart) currencyLerpHeart->Initialize(save->data.heartCurrency);
    // Unlike the four above, this counter takes a multiplier and not a balance.
    if (currencyLerpIAPCoinBooster)
        currencyLerpIAPCoinBooster->Initialize(save->GetActiveBoosterMultiplier());
}

// The counters are set at once; the rate text follows a frame later, or at the next OnEnable when
// the menu is hidden.
void UI_MainMenu::RefreshCurrencyFromSave() {
    InitializeCounters();
    ReceivedMultiplierChange();
}

void UI_MainMenu::OnPlayerSaveLoaded() {
    InitializeCounters();
    // Blanked so that progress from before the load does not linger; the next RefreshEXPVisual
    // fills it.
    if (parkExpText) parkExpText->SetText("");
}

void UI_MainMenu::OnCurrencyChanged(Currency_Lerp* counter, SuperBigFloat& balance,
                                    const SuperBigFloat& change, SuperBigFloat::MathType mathType,
                                    bool showGains) {
    if (!counter) return;
    // Decrease takes the balance itself and Increase just the amount of the change, so the two
    // arguments cannot be swapped. With showGains off, anything but a minus leaves the counter
    // alone.
    if (mathType == SuperBigFloat::MathType::minus) {
        counter->Decrease(balance);
    } else if (showGains) {
        counter->Increase(change);
    }
}

// Hides the full button first and brings it back only for a full bar with a next level. At a fill
// of 0.4 the normal button stays as it was; at 1 it gives way to the full one; at 1 on the last
// level both end up hidden. The event's number is ignored in favour of the experience object, and
// when that is null the texts and bar stay unchanged.
void UI_MainMenu::RefreshEXPVisual(float, Experience* experience) {
    Show(parkLevelFullButton.get(), false);
    if (!experience) return;
    const ExperienceLevelData* next = experience->GetNextLevel();
    if (parkLevelText) parkLevelText->SetText(experience->CurrentLevel().Label());
    if (parkExpText) {
        parkExpText->SetText(next ? experience->CurrentExp().ToString() + "/" +
                                        next->experienceNeeded.ToString() + " EXP"
                                  : "MAX");
    }
    const float fill = experience->GetCurrentEXPFillAmount();
    if (expFill) expFill->SetFillAmount(fill);
    if (fill >= 1) {
        Show(parkLevelButton.get(), false);
        if (next) Show(parkLevelFullButton.get(), true);
    }
}

// Brings back the normal button that RefreshEXPVisual hid at a full bar, then reads counters and
// badges again from the save. The flag makes no difference here.
void UI_MainMenu::OnLevelUpButtonTap(bool) {
    Show(parkLevelButton.get(), true);
    Show(parkLevelFullButton.get(), false);
    RefreshCurrencyFromSave();
    RefreshSkinsBadge();
    RefreshShopBadges();
    RefreshCoinBoosterBadge();
}

void UI_MainMenu::OnBoosterEvent(float, bool isOn, float boostTimer) {
    // Reacts to the start of a boost; an off event leaves the widget as it is.
    if (!isOn || !parkLevelUpBoostWidget) return;
    parkLevelUpBoostWidget->gameObject()->SetActive(true);
    parkLevelUpBoostWidget->StartCountDown(boostTimer);
}

void UI_MainMenu::OnQuestStateChange(bool, bool isSeen, bool isDelay) {
    Show(questButton.get(), !isDelay);
    // isSeen is inverted because the badge marks the unseen state. The count is 0, as there is no
    // number to report.
    if (questSmallNotification) questSmallNotification->SetNotification(!isSeen, 0);
}

void UI_MainMenu::OnSkinsPause(bool isPause) {
    // Changing alpha and not the active state keeps the objects switched on, so their routines run
    // on during the pause.
    SetAlpha(topWidget, isPause ? 0.0f : 1.0f);
    SetAlpha(bottomWidget, isPause ? 0.0f : 1.0f);
    RefreshSkinsBadge();
}

void UI_MainMenu::OnSkinsFocus(engine::Object* obj) {
    // The bottom widget is left alone: focusing an object during a pause brings back the top part
    // only, and losing focus hides it again.
    SetAlpha(topWidget, obj ? 1.0f : 0.0f);
}

// Ignores the passed multiplier: the counter takes its value from the save and the rate text from
// the world.
void UI_MainMenu::OnCoinBoosterMultiplierValueChange(float) {
    RefreshCurrencyFromSave();
    RefreshCoinBoosterBadge();
}

void UI_MainMenu::RefreshCoinBoosterBadge() {
    ::PlayerSave* save = Save();
    if (!save || !coinBoosterSmallNotification) return;
    int unseen = save->data.unseenInventory.notificationsCoinBooster.GetUnseenCount();
    // With 3 unseen entries the badge gets (true, 3), with none (false, 0).
    coinBoosterSmallNotification->SetNotification(unseen > 0, unseen);
}

void UI_MainMenu::RefreshShopBadges() {
    ::PlayerSave* save = Save();
    if (!save) return;
    // One count serves the whole list of badges, since the shop has several buttons that open the
    // same panel.
    int unseen = save->data.unseenInventory.notificationsIAP.GetUnseenCount();
    for (const auto& badge : iapSmallNotification) {
        if (badge) badge->SetNotification(unseen > 0, unseen);
    }
}

void UI_MainMenu::RefreshSkinsBadge() {
    ::PlayerSave* save = Save();
    if (!save || !decorationSmallNotification) return;
    int unseen = save->data.skinsInventory.GetUnseenCount();
    decorationSmallNotification->SetNotification(unseen > 0, unseen);
}

void UI_MainMenu::OpenUpgradePanel() {
    ShowPanel(upgradePanel);
}

void UI_MainMenu::OpenParkLevelPanel() {
    // The level-up panel fills itself with the next level's rewards as it opens.
    UI_Panel* panel = expPanel.get();
    if (!panel) return;
    // expPanel is a plain panel reference, so the level-up component is looked for on the same
    // object; without one the panel simply opens.
    if (auto* levelUp = panel->gameObject()->GetComponent<ExperiencePanel>()) {
        levelUp->OnParkLevelFullButtonTap();
    } else {
        panel->Show();
    }
}

void UI_MainMenu::OpenCoinBoosterPanel() {
    ShowPanel(coinBoosterPanel);
}

void UI_MainMenu::OpenQuestPanel() {
    // Marked before the panel opens, so whatever runs during Show already finds it seen.
    if (::PlayerSave* save = Save()) save->data.questInventory.isMainMenuNotificationSeen = true;
    ShowPanel(questPanel);
}

void UI_MainMenu::OpenSkinsPanel() {
    ShowPanel(skinsPanel);
    // ShowPanel skips an unset panel, but this static state is switched on either way.
    SkinsPanel::SetSkinsSelecting(true);
}

void UI_MainMenu::OpenShopPanel() {
    ShowPanel(iapPanel);
}

void UI_MainMenu::OpenTaskPanel() {
    ShowPanel(taskPanel);
}

std::string UI_MainMenu::BoosterTimerText(float seconds) {
    // NaN and infinity are caught before the cast, which has no defined result for them; negative
    // times become 0 too. Fractions are cut off: 3725.9 becomes 3725 and reads "01:02:05".
    long total = seconds > 0 && std::isfinite(seconds) ? static_cast<long>(seconds) : 0;
    long hours = (total / 3600) % 24, minutes = (total / 60) % 60, secs = total % 60;
    // Each field has at most two digits, so the eight characters and the terminator fit.
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, secs);
    return text;
}

void UI_MainMenu::OnIAPBoosterTimerRun() {
    ::PlayerSave* save = Save();
    if (!save) return;
    struct Shown {
        const char* uid;
        engine::Ref<engine::Text>* timer;
        engine::Ref<engine::GameObject>* object;
    };
    // Each row ties an inventory uid to its timer text and its object, as pointers to the member
    // references. A further booster needs just a row.
    const Shown boosters[] = {
        {"BC03", &txtCoinBoosterIAP_x2_ForEver_Timer, &objCoinBoosterIAP_x2_ForEver},
        {"BC04", &txtCoinBoosterIAP_x10_30Min_Timer, &objCoinBoosterIAP_x10_30Min},
        {"BC05", &txtCoinBoosterIAP_x10_12H_Timer, &objCoinBoosterIAP_x10_12H},
        {"BC06", &txtCoinBoosterIAP_x4_7D_Timer, &objCoinBoosterIAP_x4_7D},
    };
    for (const Shown& b : boosters) {
        CoinBoosterInventory::Data* entry = save->data.coinBoosterInventory.GetData(b.uid);
        if (entry && *b.timer) (*b.timer)->SetText(BoosterTimerText(entry->currentTimer));
        // Being in the inventory decides visibility, not the time left on the timer.
        Show(*b.object, entry != nullptr);
    }
}
