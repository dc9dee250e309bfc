#include "scenes/MainMenuBuilder.h"

#include <string>

#include "data/Database.h"
#include "data/DesignData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "rewards/BoostWidget.h"
#include "rewards/BoostWidgetTimer.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/SoundBuilder.h"
#include "scenes/UIBuild.h"
#include "ui/Currency_Lerp.h"
#include "ui/Currency_Lerp_Helper.h"
#include "ui/SfxController.h"
#include "ui/SmallNotification.h"
#include "ui/UI_MainMenu.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kBar{0.07f, 0.12f, 0.26f, 0.92f};
constexpr glm::vec4 kPill{0.12f, 0.19f, 0.38f, 0.95f};

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = uibuild::Object(name, parent);
    go->GetComponent<engine::RectTransform>()->Stretch();
    return go;
}

// A red dot with a count at the corner of a button; shown by the menu when there is news.
SmallNotification* Badge(const std::string& name, Transform* button) {
    GameObject* holder = uibuild::Box(name, button, {1, 1}, {-8, -8}, {44, 44});
    auto* badge = holder->AddComponent<SmallNotification>();
    GameObject* dot = uibuild::Box("Dot", &holder->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44});
    uibuild::Image(dot, {0.9f, 0.2f, 0.25f, 1}, "badge_dot");
    badge->notificationCountText =
        uibuild::Text("Count", &dot->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44}, "", 24);
    badge->notificationCountText->bold = true;
    badge->objToSetActive = dot;
    dot->SetActive(false);
    return badge;
}

// One balance: a pill with the currency's icon and its counting number.
Currency_Lerp* Counter(const std::string& name, Transform* parent, glm::vec2 center, const char* icon,
                       glm::vec4 iconColor, CurrencyType type) {
    GameObject* pill = uibuild::Box(name, parent, {1, 1}, center, {200, 64});
    uibuild::Image(pill, kPill);
    GameObject* iconObject = uibuild::Box("Icon", &pill->transform(), {0, 0.5f}, {34, 0}, {50, 50});
    uibuild::Image(iconObject, iconColor, icon)->raycastTarget = false;
    engine::Text* value =
        uibuild::Text("Value", &pill->transform(), {0.5f, 0.5f}, {24, 0}, {140, 56}, "0", 30);
    value->bold = true;
    auto* counter = value->gameObject()->AddComponent<Currency_Lerp>();
    counter->m_Text = value;
    counter->currencyType = type;
    counter->currency_Lerp_Helper = value->gameObject()->AddComponent<Currency_Lerp_Helper>();
    // Each frame closes a share of the remaining gap: a curve that grows over the count
    // covers nearly all of it before the count settles on the balance.
    counter->lerpTimer = 0.6f;
    counter->lerpCurve = engine::AnimationCurve::Linear(0, 2, 1, 8);
    return counter;
}

engine::Button* MenuButton(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 center,
                           glm::vec2 size, const std::string& label, glm::vec4 color, const char* icon) {
    engine::Button* button = uibuild::Button(name, parent, anchor, center, size, label, color);
    auto* text = button->gameObject()->transform().Find("Label")->gameObject()->GetComponent<engine::Text>();
    text->fontSize = 30;
    text->bold = true;
    if (icon) {
        GameObject* pic = uibuild::Box("Icon", button->transform(), {0, 0.5f}, {size.y * 0.5f, 0},
                                       {size.y * 0.6f, size.y * 0.6f});
        uibuild::Image(pic, {1, 1, 1, 1}, icon)->raycastTarget = false;
        text->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
        text->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.x = size.y * 0.3f;
    }
    return button;
}

void ParkLevel(UI_MainMenu& menu, Transform* top) {
    GameObject* bar = uibuild::Box("ParkLevel", top, {0, 1}, {324, -68}, {600, 104});
    uibuild::Image(bar, kBar);
    Transform* t = &bar->transform();
    menu.parkLevelText = uibuild::Text("parkLevelText", t, {0, 1}, {230, -24}, {420, 36}, "", 24);
    menu.parkLevelText->alignment = engine::Text::Alignment::Left;
    menu.parkLevelText->bold = true;
    menu.expFill = uibuild::FillBar("expFill", t, {0, 0}, {236, 32}, {440, 36}, {0.35f, 0.8f, 0.35f, 1});
    menu.parkExpText = uibuild::Text("parkExpText", t, {0, 0}, {236, 32}, {440, 36}, "", 20);
    // The star and the level-up button share the end of the bar, clear of the experience text.
    menu.parkLevelButton =
        uibuild::Button("parkLevelButton", t, {1, 0.5f}, {-66, 0}, {100, 84}, "", {0.95f, 0.72f, 0.15f, 1});
    GameObject* star =
        uibuild::Box("Star", menu.parkLevelButton->transform(), {0.5f, 0.5f}, {0, 0}, {64, 64});
    uibuild::Image(star, {1, 1, 1, 1}, "icon_star")->raycastTarget = false;
    menu.parkLevelFullButton = uibuild::Button("parkLevelFullButton", t, {1, 0.5f}, {-66, 0}, {116, 84},
                                               "Lv. Up!", {0.98f, 0.55f, 0.12f, 1});
    menu.parkLevelFullButton->gameObject()->SetActive(false);

    // The speed-boost badge, right of the bar (the menu initialises it when it wakes).
    GameObject* badge = uibuild::Box("BoostWidget", top, {0, 1}, {700, -68}, {110, 80});
    uibuild::Image(badge, {0.95f, 0.55f, 0.15f, 1}, "icons/boost");
    auto* widget = badge->AddComponent<BoostWidget>();
    widget->timerTxt = uibuild::Text("timerTxt", &badge->transform(), {0.5f, 0}, {0, 16}, {110, 32}, "", 24);
    widget->timerTxt->bold = true;
    GameObject* timerObject = uibuild::Object("BoostWidgetTimer", &badge->transform());
    widget->boostWidgetTimer = timerObject->AddComponent<BoostWidgetTimer>();
    menu.parkLevelUpBoostWidget = widget;
}

void Balances(UI_MainMenu& menu, Transform* top) {
    menu.currencyLerpSoft =
        Counter("softCurrency", top, {-124, -48}, "icon_coin", {1, 1, 1, 1}, CurrencyType::soft);
    menu.currencyLerpHard =
        Counter("hardCurrency", top, {-336, -48}, "icon_gem", {1, 1, 1, 1}, CurrencyType::hard);
    menu.currencyLerpPrestige =
        Counter("prestigeCurrency", top, {-548, -48}, "icon_ticket", {1, 1, 1, 1}, CurrencyType::prestige);
    menu.currencyLerpHeart =
        Counter("heartCurrency", top, {-760, -48}, "icon_heart", {1, 1, 1, 1}, CurrencyType::heart);
    menu.softCurrencyDisplay = menu.currencyLerpSoft->m_Text;
    menu.hardCurrencyDisplay = menu.currencyLerpHard->m_Text;
    menu.prestigeCurrencyDisplay = menu.currencyLerpPrestige->m_Text;

    // The park's earning rate, under the coins it earns.
    GameObject* rate = uibuild::Box("IdleRate", top, {1, 1}, {-124, -112}, {200, 40});
    uibuild::Image(rate, {0.07f, 0.12f, 0.26f, 0.8f});
    menu.idleEarningDisplay =
        uibuild::Text("idleEarningDisplay", &rate->transform(), {0.5f, 0.5f}, {0, 0}, {190, 40}, "0/s", 24);
    menu.idleEarningDisplay->color = {1.0f, 0.85f, 0.3f, 1};
    menu.idleEarningDisplay->bold = true;

    // Currencies the park does not use; set once and never shown.
    for (auto [name, field] : {std::pair{"giftCurrencyDisplay", &UI_MainMenu::giftCurrencyDisplay},
                               std::pair{"charmCurrencyDisplay", &UI_MainMenu::charmCurrencyDisplay}}) {
        engine::Text* text = uibuild::Text(name, top, {0, 0}, {0, 0}, {10, 10}, "", 10);
        text->gameObject()->SetActive(false);
        menu.*field = text;
    }
}

// The buttons of the panels beside the quest's.
GameObject* MoreButtons(UI_MainMenu& menu, Transform* bottom) {
    GameObject* more = Stretched("MoreButtons", bottom);
    Transform* m = &more->transform();
    engine::Button* shop = MenuButton("iapButton", m, {1, 0}, {-634, 70}, {200, 100}, "Shop",
                                      {0.85f, 0.35f, 0.55f, 1}, "icon_gift");
    menu.iapButton.emplace_back(shop);
    menu.iapSmallNotification.emplace_back(Badge("iapSmallNotification", shop->transform()));
    // As low as the quest button, so that its badge stays clear of the room panels stand in.
    menu.skinsButton = MenuButton("skinsButton", m, {0, 0}, {124, 60}, {200, 100}, "Skins",
                                  {0.55f, 0.4f, 0.85f, 1}, "icon_star");
    menu.decorationSmallNotification = Badge("decorationSmallNotification", menu.skinsButton->transform());
    // In the bottom row, low enough that its badge stays clear of the room panels stand in.
    menu.questButton = MenuButton("questButton", m, {0, 0}, {564, 60}, {200, 100}, "Quest",
                                  {0.2f, 0.6f, 0.45f, 1}, "icon_quest");
    menu.questSmallNotification = Badge("questSmallNotification", menu.questButton->transform());
    // Beside the quest button and as low, so that the badge and the multiplier on its corner
    // stay clear of the room panels stand in.
    menu.coinBoosterButton = MenuButton("coinBoosterButton", m, {0, 0}, {344, 60}, {200, 100}, "Boost",
                                        {0.95f, 0.7f, 0.15f, 1}, "icon_coin");
    menu.coinBoosterSmallNotification =
        Badge("coinBoosterSmallNotification", menu.coinBoosterButton->transform());
    Transform* cb = menu.coinBoosterButton->transform();
    cb->Find("Label")->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y = 14;
    // The coin booster panel shows the running multiplier on the coin's corner and the time
    // left under the label while a booster runs.
    GameObject* combined = uibuild::ImageBox("coinBoosterCombinedObj", cb, {0, 1}, {50, 0}, {84, 28}, kBar);
    menu.coinBoosterCombinedObj = combined;
    menu.coinBoosterMultiplier = uibuild::Text("coinBoosterMultiplier", &combined->transform(), {0.5f, 0.5f},
                                               {0, 0}, {84, 28}, "x1", 22);
    menu.coinBoosterMultiplier->color = {1.0f, 0.85f, 0.3f, 1};
    menu.coinBoosterMultiplier->bold = true;
    combined->SetActive(false);
    GameObject* timer = uibuild::Box("timerObj", cb, {0.5f, 0.5f}, {30, -24}, {130, 30});
    menu.timerObj = timer;
    menu.coinBoosterTimer =
        uibuild::Text("coinBoosterTimer", &timer->transform(), {0.5f, 0.5f}, {0, 0}, {130, 30}, "", 20);
    timer->SetActive(false);
    // The multiplier as a counter and a second timer, kept hidden: the multiplier on the coin
    // and the time under the label already tell both.
    engine::Text* multiplier =
        uibuild::Text("currentCoinBoosterMultiplierDisplay", cb, {0.5f, 1}, {0, -14}, {130, 28}, "0", 20);
    menu.currentCoinBoosterMultiplierDisplay = multiplier;
    auto* boosterCounter = multiplier->gameObject()->AddComponent<Currency_Lerp>();
    boosterCounter->m_Text = multiplier;
    boosterCounter->currencyType = CurrencyType::iapCoinBooster;
    // A flight to the multiplier settles on the running multiplier.
    boosterCounter->currency_Lerp_Helper = multiplier->gameObject()->AddComponent<Currency_Lerp_Helper>();
    menu.currencyLerpIAPCoinBooster = boosterCounter;
    multiplier->gameObject()->SetActive(false);
    menu.currentCoinBoosterTimerDisplay =
        uibuild::Text("currentCoinBoosterTimerDisplay", cb, {0.5f, 0}, {0, 14}, {130, 28}, "", 18);
    menu.currentCoinBoosterTimerDisplay->gameObject()->SetActive(false);

    // The shop's four coin boosters with their count-downs, above the shop button.
    struct ShopBooster {
        const char* name;
        engine::Ref<engine::Text> UI_MainMenu::*text;
        engine::Ref<GameObject> UI_MainMenu::*object;
    };
    const ShopBooster boosters[] = {
        {"CoinBoosterIAP_x2_ForEver", &UI_MainMenu::txtCoinBoosterIAP_x2_ForEver_Timer,
         &UI_MainMenu::objCoinBoosterIAP_x2_ForEver},
        {"CoinBoosterIAP_x10_30Min", &UI_MainMenu::txtCoinBoosterIAP_x10_30Min_Timer,
         &UI_MainMenu::objCoinBoosterIAP_x10_30Min},
        {"CoinBoosterIAP_x10_12H", &UI_MainMenu::txtCoinBoosterIAP_x10_12H_Timer,
         &UI_MainMenu::objCoinBoosterIAP_x10_12H},
        {"CoinBoosterIAP_x4_7D", &UI_MainMenu::txtCoinBoosterIAP_x4_7D_Timer,
         &UI_MainMenu::objCoinBoosterIAP_x4_7D},
    };
    for (int i = 0; i < 4; ++i) {
        GameObject* row = uibuild::Box(std::string("obj") + boosters[i].name, m, {1, 0},
                                       {-634, 150.0f + 44.0f * static_cast<float>(i)}, {200, 40});
        uibuild::Image(row, kPill);
        menu.*boosters[i].text =
            uibuild::Text("Timer", &row->transform(), {0.5f, 0.5f}, {0, 0}, {190, 40}, "", 20);
        menu.*boosters[i].object = row;
        row->SetActive(false);
    }
    return more;
}

// The flights of rewards to the counters, one effect per counter. They hang from the screen
// canvas after every panel, so that icons leaving a panel fly over it.
void CoinFlyEffects(GameSceneContext& context, UI_MainMenu& menu) {
    GameObject* holder = Stretched("CoinFly", context.canvas);
    const Database::Data& db = DesignData::database().data;
    CurrencyData booster;
    booster.icon = "icons/booster/coin";
    booster.displayName = "Coin Booster";
    struct Flight {
        CurrencyType type;
        const CurrencyData* currency;
        Currency_Lerp* counter;
        engine::Transform* target;  // the counter's pill
    };
    auto pill = [](Currency_Lerp* counter) { return counter->transform()->parent(); };
    const Flight flights[] = {
        {CurrencyType::soft, &db.softCurrencyData, menu.currencyLerpSoft.get(),
         pill(menu.currencyLerpSoft.get())},
        {CurrencyType::hard, &db.hardCurrencyData, menu.currencyLerpHard.get(),
         pill(menu.currencyLerpHard.get())},
        {CurrencyType::prestige, &db.prestigeCurrencyData, menu.currencyLerpPrestige.get(),
         pill(menu.currencyLerpPrestige.get())},
        {CurrencyType::heart, &db.heartCurrencyData, menu.currencyLerpHeart.get(),
         pill(menu.currencyLerpHeart.get())},
        {CurrencyType::iapCoinBooster, &booster, menu.currencyLerpIAPCoinBooster.get(),
         menu.coinBoosterButton->transform()},
    };
    for (const Flight& f : flights) {
        const std::string name(EnumNames(f.type)[static_cast<size_t>(f.type)]);
        auto* effect = Stretched(name, &holder->transform())->AddComponent<UI_Coin_Fly_Effect>();
        effect->currency = *f.currency;
        effect->currency.currencyType = f.type;  // the counter decides which balance it is
        effect->endPos = f.target->gameObject()->GetComponent<engine::RectTransform>();
        effect->imageSize = {56, 56};
        effect->arrivalSfx = SoundBuilder::Player(effect->gameObject(), "Reward", false);
        if (f.type == CurrencyType::soft) {
            effect->iconSfx = SoundBuilder::Player(effect->gameObject(), "Coin", false);
            // Fifteen coins landing together clink as a quick run, not one loud heap.
            if (SfxController* coin = effect->iconSfx.get()) coin->coolDown = 0.08f;
        }
        f.counter->SetUICoinFlyEffect(effect);
    }
}

}  // namespace

void MainMenuBuilder::Build(GameSceneContext& context) {
    Transform* root = context.mainMenuRoot;
    auto* menu = root->gameObject()->AddComponent<UI_MainMenu>();
    menu->playerSave = &GameLauncher::playerSave();
    menu->upgradePanel = context.upgradePanel;
    menu->expPanel = context.levelUpPanel;
    menu->questPanel = context.questPanel;
    menu->iapPanel = context.iapPanel;
    menu->coinBoosterPanel = context.coinBoosterPanel;
    menu->skinsPanel = context.skinsPanel;

    GameObject* top = Stretched("topWidget", root);
    menu->topWidget = top->AddComponent<engine::CanvasGroup>();
    ParkLevel(*menu, &top->transform());
    Balances(*menu, &top->transform());

    GameObject* bottom = Stretched("bottomWidget", root);
    menu->bottomWidget = bottom->AddComponent<engine::CanvasGroup>();
    menu->upgradePanelButton = MenuButton("upgradePanelButton", &bottom->transform(), {1, 0}, {-164, 70},
                                          {280, 100}, "Upgrades", {0.2f, 0.55f, 0.95f, 1}, "icon_upgrade");
    // The achievements: left of the upgrade button, clear of the shop's place.
    menu->taskPanel = context.taskPanel;
    menu->taskButton = MenuButton("taskButton", &bottom->transform(), {1, 0}, {-414, 70}, {200, 100}, "Goals",
                                  {0.3f, 0.65f, 0.4f, 1}, "icon_star");
    MoreButtons(*menu, &bottom->transform());
    CoinFlyEffects(context, *menu);
    context.mainMenu = menu;
}
