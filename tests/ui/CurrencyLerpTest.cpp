/*
 * Checks the currency counters of the menu: the text they show, how they count up to a gain, and
 * how they stay in step with the wallet. A gain sets a target that the shown amount approaches
 * over lerpTimer seconds of engine ticks, while a spend is shown at once. A counter with a helper
 * settles on the balance in the save store, and one without settles on its own target. The holder
 * tests connect five such counters to the wallet's change events, and the last test covers the
 * currency icon. The fixtures own the database, the save and the engine, and tests change the save
 * directly to set up a balance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameDataController.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/UIWidgets.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "ui/CurrencyHolder.h"
#include "ui/CurrencyIcon.h"
#include "ui/Currency_Lerp.h"
#include "ui/Currency_Lerp_Helper.h"

using engine::GameObject;

namespace {

// Coarser than the camera tests' frame, yet a one-second count still gets 30 steps.
constexpr float kFrame = 1.0f / 30;

// A game-data owner with a save store and a booster table, and counters on demand.
struct Counters : ::testing::Test {
    void SetUp() override {
        // The inventory refers to a booster by its ID, so an active BC01 gives the multiplier 2
        // that the booster counter shows.
        auto booster = std::make_unique<BoosterContentData>();
        booster->uniqueID = "BC01";
        booster->data.Booster_Multiplier = 2;
        database.data.boosterData.data.push_back(std::move(booster));
        engine.BeginBuild();
        auto* gdc = GameObject::Create("GameData")->AddComponent<GameDataController>();
        // Set before EndBuild, so the owner has its tables and the save when it wakes. Helpers and
        // holders are never handed the save by the tests; they reach it through this object.
        gdc->SetData(nullptr, &database, &save);
        engine.EndBuild();
    }
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }

    // Makes a counter that writes to a text on its own object and counts for one second. It can be
    // used inside a build, where more fields may be set before the counter wakes, or outside one.
    // The helper is what gives a counter access to the true balance.
    Currency_Lerp* MakeCounter(const std::string& name, engine::Transform* parent = nullptr,
                               bool withHelper = false) {
        GameObject* go = GameObject::Create(name, parent);
        auto* counter = go->AddComponent<Currency_Lerp>();
        counter->m_Text = go->AddComponent<engine::Text>();
        counter->lerpTimer = 1;
        if (withHelper) counter->currency_Lerp_Helper = go->AddComponent<Currency_Lerp_Helper>();
        return counter;
    }
    static const std::string& TextOf(const Currency_Lerp* counter) { return counter->m_Text->text; }
    // Parses only the leading number, so "1.5K" would read as 1.5. Use it for amounts below 1000.
    static float Shown(const Currency_Lerp* counter) { return std::stof(TextOf(counter)); }
    void Run(float seconds) {
        // Rounding keeps float error from dropping a frame: 0.5 seconds are 15 ticks and 1.1
        // seconds are 33.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) engine.Tick(kFrame);
    }

    // The database and the save are declared before the engine, so they are destroyed after it;
    // the game-data owner holds pointers to both.
    Database database;
    PlayerSave save;
    engine::Engine engine;
};

}  // namespace

TEST_F(Counters, AmountTexts) {
    Currency_Lerp* counter = MakeCounter("Coins");
    struct Case {
        SuperBigFloat amount;
        const char* text;
    };
    // Amounts below 1000 are rounded to whole numbers, and the suffix is chosen before the
    // rounding: 999.6 shows as 1000, while a true 1000 becomes 1K. From there on decimals are
    // kept, as in 1.001K.
    const Case amounts[] = {
        {999, "999"},     {1000, "1K"}, {999.6f, "1000"}, {1500, "1.5K"},
        {1001, "1.001K"}, {0, "0"},     {12.4f, "12"},    {SuperBigFloat(7, 5), "7aa"},
    };
    for (const Case& c : amounts) {
        counter->UpdateText(c.amount);
        EXPECT_EQ(TextOf(counter), c.text);
    }
    struct FloatCase {
        float amount;
        const char* text;
    };
    // The float overload never shortens to K. Below 1000 it rounds to a whole number, so 999.5
    // gives 1000, and above that it keeps the decimals.
    const FloatCase floats[] = {{2.4f, "2"}, {999.5f, "1000"}, {1000, "1000"}, {1500.5f, "1500.5"}};
    for (const FloatCase& c : floats) {
        counter->UpdateText(c.amount);
        EXPECT_EQ(TextOf(counter), c.text);
    }
    // The postfix follows the amount as it is, so it brings its own space, and both overloads add
    // it.
    counter->postfix = " coins";
    counter->UpdateText(SuperBigFloat(1500));
    EXPECT_EQ(TextOf(counter), "1.5K coins");
    counter->UpdateText(3.0f);
    EXPECT_EQ(TextOf(counter), "3 coins");
}

TEST_F(Counters, GainWhileCountingJumpsToTheOldTargetAndCountsOn) {
    Currency_Lerp* counter = MakeCounter("Coins");
    counter->Initialize(SuperBigFloat(0));
    EXPECT_EQ(TextOf(counter), "0");
    counter->Increase(SuperBigFloat(100));
    EXPECT_TRUE(counter->IsCounting());
    Run(0.5f);
    EXPECT_GT(Shown(counter), 0);
    EXPECT_LT(Shown(counter), 100);

    counter->Increase(SuperBigFloat(50));
    // From the old target on: the new count's first step runs at once, a frame's worth.
    EXPECT_GE(Shown(counter), 100);
    // At an even pace one frame of the 50 gained over a second is about 1.7, so the text reads
    // about 102.
    EXPECT_LT(Shown(counter), 103);
    EXPECT_TRUE(counter->IsCounting());
    // The second gain is added to the old target, 100 + 50, and not to the amount shown halfway
    // through the count.
    EXPECT_EQ(counter->targetAmount.value, 150);
    Run(0.5f);
    EXPECT_GT(Shown(counter), 100);
    EXPECT_LT(Shown(counter), 150);
    // Together with the 0.5 seconds above this passes the one second of lerpTimer, counted from
    // the second gain.
    Run(0.6f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(TextOf(counter), "150");
    EXPECT_EQ(counter->currentAmount.value, 150);
}

TEST_F(Counters, CountUpTakesLerpTimerAndEndsOnTheTarget) {
    Currency_Lerp* counter = MakeCounter("Coins");
    counter->lerpTimer = 2;
    counter->Initialize(SuperBigFloat(1000));
    counter->Increase(SuperBigFloat(500));
    Run(1.9f);
    EXPECT_TRUE(counter->IsCounting());
    // At 1.9 of 2 seconds the count is close to the end but must not have arrived yet.
    EXPECT_NE(TextOf(counter), "1.5K");
    Run(0.2f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(TextOf(counter), "1.5K");

    // Far beyond float range the count still moves up between the two amounts.
    counter->Initialize(SuperBigFloat(1, 20));
    counter->Increase(SuperBigFloat(1, 20));
    Run(1.0f);
    EXPECT_EQ(counter->currentAmount.notation, 20);
    // lerpTimer is still 2, so one second is half way, between 1 and 2 at the same notation of 20.
    EXPECT_GT(counter->currentAmount.value, 1);
    EXPECT_LT(counter->currentAmount.value, 2);
    Run(1.1f);
    EXPECT_EQ(TextOf(counter), SuperBigFloat(2, 20).ToString());
}

TEST_F(Counters, CountUpSettlesOnTheTrueBalanceWithAHelper) {
    Currency_Lerp* counter = MakeCounter("Coins", nullptr, /*withHelper=*/true);
    // The wallet and the counter are filled separately here, because the silent grant tells no
    // counter.
    save.GiveMeSoftCurrency(SuperBigFloat(900), true);
    counter->Initialize(SuperBigFloat(900));
    counter->Increase(SuperBigFloat(100));
    // A silent grant lands meanwhile: the end of the count shows the wallet, not the target.
    save.GiveMeSoftCurrency(SuperBigFloat(334), true);
    Run(1.1f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(TextOf(counter), "1.234K");
    // The counter's own target was 900 + 100 = 1000, but the wallet holds 900 + 334 = 1234. The
    // target is replaced too, so a later gain starts from the true balance.
    EXPECT_EQ(counter->targetAmount.value, 1.234f);
    EXPECT_EQ(counter->currentAmount.notation, 1);
}

TEST_F(Counters, SpendShowsTheNewBalanceAtOnce) {
    Currency_Lerp* counter = MakeCounter("Coins");
    counter->Initialize(SuperBigFloat(500));
    counter->Increase(SuperBigFloat(300));
    Run(0.3f);
    // The argument is the balance left after the spend, not the amount spent: the target of 800 is
    // dropped and 200 is shown as given.
    counter->Decrease(SuperBigFloat(200));
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(TextOf(counter), "200");
    // More than the rest of the old count, so a count that was still alive would have overwritten
    // the text by now.
    Run(1.0f);
    EXPECT_EQ(TextOf(counter), "200");
}

TEST_F(Counters, HiddenCounterDoesNotCount) {
    GameObject* menu = GameObject::Create("Menu");
    Currency_Lerp* counter = MakeCounter("Coins", &menu->transform());
    counter->Initialize(SuperBigFloat(10));
    menu->SetActive(false);
    {
        // The capture covers just this one gain, so the check concerns the attempt to start a
        // count on a hidden object.
        engine::LogCapture log;
        counter->Increase(SuperBigFloat(5));
        EXPECT_FALSE(log.AnyContains("could not be started"));  // not even asked for
    }
    EXPECT_FALSE(counter->IsCounting());
    // The target moves on even though nothing is drawn: 10 + 5 is remembered while the text stays
    // at 10.
    EXPECT_EQ(counter->targetAmount.value, 15);
    EXPECT_EQ(TextOf(counter), "10");
    // Hiding in the middle of a count stops it; ForceEndLerp shows the target.
    menu->SetActive(true);
    counter->Increase(SuperBigFloat(5));
    // The count starts from the remembered target of 15 and heads for 20. Its first step adds only
    // about 0.17, which rounds away.
    EXPECT_EQ(TextOf(counter), "15");
    menu->SetActive(false);
    EXPECT_FALSE(counter->IsCounting());
    // Ending by force works while the object is still hidden, so the text is right before it is
    // shown again.
    counter->ForceEndLerp();
    EXPECT_EQ(TextOf(counter), "20");
}

TEST_F(Counters, RewardFlightLandings) {
    for (bool withHelper : {false, true}) {
        SCOPED_TRACE(withHelper ? "with a balance source" : "without one");
        Currency_Lerp* counter = MakeCounter("Gems", nullptr, withHelper);
        // Tells the helper which balance to fetch; without a helper it has no effect on the result
        // here.
        counter->currencyType = CurrencyType::hard;
        // The wallet differs from the 25 the counter works out itself, so the final text tells
        // which source was used.
        save.data.hardCurrency.Clone(SuperBigFloat(37));
        counter->Initialize(SuperBigFloat(5));
        counter->OnFirstCoinArrived(SuperBigFloat(10), /*isDouble=*/true);
        EXPECT_TRUE(counter->IsCounting());
        // A doubled reward counts twice: 5 + 2 * 10 = 25.
        EXPECT_EQ(counter->targetAmount.value, 25);
        Run(0.2f);
        // The last landing ends the count after 0.2 seconds and does not add the reward again,
        // which would give 45.
        counter->OnLastCoinArrived(SuperBigFloat(10), true);
        EXPECT_FALSE(counter->IsCounting());
        EXPECT_EQ(TextOf(counter), withHelper ? "37" : "25");
    }
}

TEST_F(Counters, ACounterFollowsTheFirstFlightItIsGivenUntilItIsDestroyed) {
    auto effect = [](const char* name) {
        return GameObject::Create(name)->AddComponent<UI_Coin_Fly_Effect>();
    };
    UI_Coin_Fly_Effect* first = effect("GemFlight");
    UI_Coin_Fly_Effect* other = effect("OtherFlight");
    // Given before they wake, as a field or through the setter, and again later: the first
    // stays, and each counter listens once.
    engine.BeginBuild();
    Currency_Lerp* counter = MakeCounter("Gems");
    counter->uiCoinFlyEffect = first;
    Currency_Lerp* twin = MakeCounter("MoreGems");
    twin->SetUICoinFlyEffect(first);
    engine.EndBuild();
    counter->SetUICoinFlyEffect(first);
    // A counter that already has a flight keeps it, so this call must neither replace the first
    // one nor listen to the other.
    counter->SetUICoinFlyEffect(other);
    twin->SetUICoinFlyEffect(other);
    EXPECT_EQ(counter->UICoinFlyEffect(), first);
    EXPECT_EQ(twin->UICoinFlyEffect(), first);
    // One listener for each of the two counters. A count of 3 would mean that giving the same
    // flight again had subscribed twice, and a reward would then be added twice.
    EXPECT_EQ(first->onFirstUICoinFlyEffectArrived.Count(), 2u);
    EXPECT_EQ(first->onLastUICoinFlyEffectArrived.Count(), 2u);
    EXPECT_TRUE(other->onFirstUICoinFlyEffectArrived.Empty());

    counter->Initialize(SuperBigFloat(5));
    // The other flight's 100 must not reach the counter, which stays at 5, so the next landing of
    // 10 makes 15.
    other->onFirstUICoinFlyEffectArrived.Invoke(SuperBigFloat(100), false);
    EXPECT_FALSE(counter->IsCounting());
    first->onFirstUICoinFlyEffectArrived.Invoke(SuperBigFloat(10), false);
    EXPECT_EQ(counter->targetAmount.value, 15);
    first->onLastUICoinFlyEffectArrived.Invoke(SuperBigFloat(10), false);
    EXPECT_EQ(TextOf(counter), "15");

    engine::Destroy(counter->gameObject());
    engine::Destroy(twin->gameObject());
    // The destroyed counters are gone after this tick. The flight lives on, so they have to take
    // their listeners off its events themselves.
    engine.Tick(kFrame);
    EXPECT_TRUE(first->onFirstUICoinFlyEffectArrived.Empty());
    EXPECT_TRUE(first->onLastUICoinFlyEffectArrived.Empty());
}

TEST_F(Counters, HelperGivesTheTrueBalances) {
    auto* helper = GameObject::Create("Helper")->AddComponent<Currency_Lerp_Helper>();
    save.data.softCurrency.Clone(SuperBigFloat(1.5f, 2));
    save.data.hardCurrency.Clone(SuperBigFloat(12));
    save.data.prestigeCurrency.Clone(SuperBigFloat(3));
    save.data.heartCurrency.Clone(SuperBigFloat(4.5f, 1));
    save.data.coinBoosterInventory.AddBooster("BC01", 0, 60);
    struct Case {
        CurrencyType type;
        float value;
        int notation;
    };
    // The booster's balance is its multiplier from the table. The last three types are ways to pay
    // with nothing stored in the wallet, so they give 0.
    const Case cases[] = {
        {CurrencyType::soft, 1.5f, 2},  {CurrencyType::hard, 12, 0},          {CurrencyType::prestige, 3, 0},
        {CurrencyType::heart, 4.5f, 1}, {CurrencyType::iapCoinBooster, 2, 0}, {CurrencyType::iap, 0, 0},
        {CurrencyType::watchAds, 0, 0}, {CurrencyType::finishQuest, 0, 0},
    };
    for (const Case& c : cases) {
        const SuperBigFloat amount = helper->GetLastestCurrency(c.type);
        // The type is printed on failure, since the loop alone would not tell which case broke.
        EXPECT_EQ(amount.value, c.value) << static_cast<int>(c.type);
        EXPECT_EQ(amount.notation, c.notation) << static_cast<int>(c.type);
    }
    EXPECT_EQ(helper->m_PlayerSave(), &save);

    // Without a game-data owner there is no balance to give.
    engine::Destroy(GameObject::Find("GameData"));
    // The owner has to be gone before the new helper is made, or the helper could still find the
    // save through it.
    engine.Tick(kFrame);
    auto* orphan = GameObject::Create("Orphan")->AddComponent<Currency_Lerp_Helper>();
    // Opened after the helper was made, so the message must come from asking for a balance and not
    // from waking up.
    engine::LogCapture log;
    EXPECT_EQ(orphan->GetLastestCurrency(CurrencyType::soft).value, 0);
    EXPECT_TRUE(log.Contains("Currency_Lerp_Helper: no save store"));
}

namespace {

// The main menu's five counters under one holder.
struct Holder : Counters {
    // Left out of SetUp so that a test can fill the wallet first. The counters are assigned inside
    // the build, because the holder needs them when it wakes.
    void Build() {
        engine.BeginBuild();
        GameObject* menu = GameObject::Create("Menu");
        holder = menu->AddComponent<CurrencyHolder>();
        holder->softCurrency = MakeCounter("Coins", &menu->transform(), true);
        holder->hardCurrency = MakeCounter("Gems", &menu->transform(), true);
        holder->prestigeCurrency = MakeCounter("Tickets", &menu->transform(), true);
        holder->heartCurrency = MakeCounter("Hearts", &menu->transform(), true);
        holder->iapCoinBoosterCurrency = MakeCounter("Booster", &menu->transform(), true);
        // The coin counter keeps the type a new counter starts with; the other four must be told
        // theirs, or their helpers would fetch the wrong balance.
        holder->hardCurrency->currencyType = CurrencyType::hard;
        holder->prestigeCurrency->currencyType = CurrencyType::prestige;
        holder->heartCurrency->currencyType = CurrencyType::heart;
        holder->iapCoinBoosterCurrency->currencyType = CurrencyType::iapCoinBooster;
        holder->iapCoinBoosterCurrency->postfix = "x";
        engine.EndBuild();
    }
    std::string Texts() const {
        std::string out;
        for (const auto* counter :
             {holder->softCurrency.get(), holder->hardCurrency.get(), holder->prestigeCurrency.get(),
              holder->heartCurrency.get(), holder->iapCoinBoosterCurrency.get()}) {
            out += (out.empty() ? "" : " ") + TextOf(counter);
        }
        return out;
    }
    // Adds up the listeners of the four wallet currencies. The booster is not among them, as its
    // changes reach the holder through a call.
    size_t Listeners() const {
        return save.data.softCurrency.onChangeValue.Count() + save.data.hardCurrency.onChangeValue.Count() +
               save.data.prestigeCurrency.onChangeValue.Count() +
               save.data.heartCurrency.onChangeValue.Count();
    }

    // The engine owns the holder, so this pointer must not be used once the menu is destroyed.
    CurrencyHolder* holder = nullptr;
};

}  // namespace

TEST_F(Holder, ShowsTheWalletAndFollowsIt) {
    save.data.softCurrency.Clone(SuperBigFloat(2.5f, 1));
    save.data.hardCurrency.Clone(SuperBigFloat(7));
    save.data.prestigeCurrency.Clone(SuperBigFloat(1));
    save.data.heartCurrency.Clone(SuperBigFloat(999));
    save.data.coinBoosterInventory.AddBooster("BC01", 0, 60);
    Build();
    // No tick has run yet: the holder fills the texts while it wakes, without counting up from
    // zero.
    EXPECT_EQ(Texts(), "2.5K 7 1 999 2x");
    EXPECT_EQ(Listeners(), 4u);

    // A gain counts up; a spend shows at once.
    save.GiveMeSoftCurrency(SuperBigFloat(100));
    EXPECT_TRUE(holder->softCurrency->IsCounting());
    EXPECT_TRUE(save.data.hardCurrency.Spend(SuperBigFloat(3)));
    EXPECT_EQ(TextOf(holder->hardCurrency.get()), "4");
    save.GiveMeHeartCurrency(SuperBigFloat(2));
    // Both counts end within this time: 2500 + 100 gives 2.6K, and 999 + 2 gives 1.001K.
    Run(1.1f);
    EXPECT_EQ(Texts(), "2.6K 4 1 1.001K 2x");
    // A refused spend and a silent grant move nothing.
    EXPECT_FALSE(save.data.prestigeCurrency.Spend(SuperBigFloat(5)));
    save.GiveMePrestigeCurrency(SuperBigFloat(10), true);
    // The wallet now holds 11 tickets while the counter still shows 1; the two meet again when the
    // menu is next shown.
    EXPECT_EQ(TextOf(holder->prestigeCurrency.get()), "1");
    EXPECT_FALSE(holder->prestigeCurrency->IsCounting());

    // Shown again: every counter settles on the wallet, the booster on its multiplier.
    GameObject* menu = holder->gameObject();
    menu->SetActive(false);
    // Removed while the menu is hidden, so the 0x below can only come from reading the inventory
    // again on showing.
    save.data.coinBoosterInventory.RemoveBooster("BC01");
    menu->SetActive(true);
    EXPECT_EQ(Texts(), "2.6K 4 11 1.001K 0x");

    // The coin-booster panel's change.
    save.data.coinBoosterInventory.AddBooster("BC01", 0, 60);
    // Adding the booster alone does not move its counter; the holder has to be told the new
    // multiplier.
    holder->OnCoinBoosterMultiplierChange(2);
    EXPECT_EQ(TextOf(holder->iapCoinBoosterCurrency.get()), "2x");

    engine::Destroy(menu);
    // The holder must have left the wallet's events by now, because the save outlives it and would
    // otherwise call a destroyed object.
    engine.Tick(kFrame);
    EXPECT_EQ(Listeners(), 0u);
    save.GiveMeSoftCurrency(SuperBigFloat(1));  // nobody left to tell
}

TEST_F(Holder, MissingPartsAreLogged) {
    engine::LogCapture log;
    // Made outside a build, the holder wakes right here, which is why the capture is opened first.
    auto* bare = GameObject::Create("Bare")->AddComponent<CurrencyHolder>();
    EXPECT_TRUE(log.Contains("CurrencyHolder: softCurrency counter missing"));
    EXPECT_TRUE(log.Contains("CurrencyHolder: iapCoinBoosterCurrency counter missing"));
    save.GiveMeSoftCurrency(SuperBigFloat(1));  // no counter: nothing to move
    // A holder without a booster counter must get through this call as well.
    bare->OnCoinBoosterMultiplierChange(1);

    engine::Destroy(GameObject::Find("GameData"));
    engine.Tick(kFrame);
    // Drops the messages of the bare holder, so the one found below belongs to the orphan.
    log.Clear();
    GameObject::Create("Orphan")->AddComponent<CurrencyHolder>();
    EXPECT_TRUE(log.Contains("CurrencyHolder: no save store"));
}

TEST_F(Counters, IconTakesTheCurrencyPictureTheFirstTimeItIsShown) {
    CurrencyData coins;
    coins.icon = "coin";
    CurrencyData gems;
    gems.icon = "gem";

    GameObject* go = GameObject::Create("Icon");
    // Hidden before the icon is added, so the icon does not start until the test shows the object.
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* icon = go->AddComponent<CurrencyIcon>();
    icon->imgIcon = image;
    {
        engine::LogCapture log;
        go->SetActive(true);  // nothing to show yet
        EXPECT_TRUE(log.Contains("CurrencyIcon: Icon has no image or currency"));
        // A failed first showing is not counted as done, which lets the next one try again with
        // the currency set.
        EXPECT_FALSE(icon->isInitial);
    }
    go->SetActive(false);
    icon->currencyData = &coins;
    go->SetActive(true);
    EXPECT_EQ(image->sprite, "coin");
    EXPECT_TRUE(icon->isInitial);
    go->SetActive(false);
    icon->currencyData = &gems;
    go->SetActive(true);
    // Once the icon has its picture, later showings leave it alone, so changing the currency to
    // gems has no effect.
    EXPECT_EQ(image->sprite, "coin");
}
