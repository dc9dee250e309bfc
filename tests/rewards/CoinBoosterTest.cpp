// Coin boosters on the earning small park, through the real start-up: what rides charge
// while one runs, the sum of several, cool-downs, the video booster, the shop's boosters
// (one of them for ever), the time that passes while the game is closed, the panel's texts
// and the main menu's badge.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/BoosterData.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "engine/Debug.h"
#include "engine/NumberText.h"
#include "progression/ExperiencePanel.h"
#include "rewards/SkinsPanel.h"
#include "save/PlayerSave.h"
#include "tests/rewards/CoinBoosterFixture.h"
#include "ui/Currency_Lerp.h"
#include "ui/OfflinePanel.h"
#include "ui/UI_MainMenu.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

using platform::SandboxAds;

namespace {

const std::string kMenu = "UI/MainMenu/bottomWidget/MoreButtons/coinBoosterButton/";

class CoinBoosterTest : public isle_test::CoinBoosterFixture {
protected:
    void TearDown() override {
        if (SkinsPanel::IsSkinsSelecting()) SkinsPanel::SetSkinsSelecting(false);
        CoinBoosterFixture::TearDown();
    }
    const BoosterContentData& Record(const std::string& uid) {
        return *DesignData::database().data.boosterData.GetData(uid);
    }
    std::string Header(const char* text) { return TextAt(std::string(kPanel) + "Header/" + text); }
    // What each ride was paid per visitor, from now on.
    void RecordTickets() {
        ticketSub = Structures::onReceiveTicketPrice.Subscribe(
            [this](const SuperBigFloat& amount, Structures* ride, Visitor*) {
                tickets[ride->GetStructureData().uniqueID].push_back(SuperBigFloat::ToFloat(amount));
            });
    }
    // A view's parts that are switched on, of those that tell its state.
    static std::vector<std::string> ShownParts(const std::string& uid) {
        std::vector<std::string> shown;
        for (const char* part : {"stateActiveObj", "stateUnavailableObj", "stateAvailableObj",
                                 "timerActiveObj", "timerCooldownObj", "freeObj", "bubbleObj", "chestObj",
                                 "shopObj", "unavailableObj", "shopButton"}) {
            engine::GameObject* go =
                engine::GameObject::Find(std::string(kPanel) + "Boosters/" + uid + "/" + part);
            if (go && go->activeSelf()) shown.emplace_back(part);
        }
        return shown;
    }
    using Parts = std::vector<std::string>;

    std::map<std::string, std::vector<float>> tickets;
    engine::Subscription ticketSub;
};

}  // namespace

TEST_F(CoinBoosterTest, ABoosterDoublesTheTicketPriceWhileItRunsAndNotAfter) {
    Start(Save(150));
    EXPECT_EQ(heard, std::vector<float>{0});  // told at spawn, so rides start from a known state
    EXPECT_FLOAT_EQ(Price("ST00"), 3);
    EXPECT_FALSE(Shown(kMenu + "coinBoosterCombinedObj"));
    RecordTickets();

    // Two guest rewards: one booster, its run lengthened; a grant of no time is refused.
    engine::LogCapture log;
    Panel()->OnEmojiRewarded(30);
    Panel()->OnEmojiRewarded(30);
    Panel()->OnEmojiRewarded(0);
    EXPECT_TRUE(log.Contains("CoinBoosterPanel: no time to grant for BC01"));
    ASSERT_EQ(Inventory().data.size(), 1u);
    EXPECT_EQ(Inventory().GetTimer("BC01"), 60);
    EXPECT_EQ(heard, (std::vector<float>{0, 2, 2}));
    EXPECT_FLOAT_EQ(Price("ST00"), 6);
    EXPECT_FLOAT_EQ(Price("PR00"), 2);
    EXPECT_TRUE(Shown(kMenu + "coinBoosterCombinedObj"));
    EXPECT_EQ(TextAt(kMenu + "coinBoosterCombinedObj/coinBoosterMultiplier"), "x2");
    EXPECT_EQ(TextAt(kMenu + "timerObj/coinBoosterTimer"), "00:01:00");

    RunSeconds(20);
    EXPECT_EQ(Inventory().GetTimer("BC01"), 40);
    EXPECT_EQ(TextAt(kMenu + "timerObj/coinBoosterTimer"), "00:00:40");
    RunSeconds(18);
    ASSERT_FALSE(tickets["ST00"].empty()) << "nobody rode while the booster ran";
    for (float paid : tickets["ST00"]) EXPECT_FLOAT_EQ(paid, 6);
    tickets.clear();

    // The end: no cool-down for guest boosters, so it leaves at once, and the count-down stops.
    RunSeconds(23);
    EXPECT_TRUE(Inventory().data.empty());
    EXPECT_EQ(heard.back(), 0);
    EXPECT_FLOAT_EQ(Price("ST00"), 3);
    EXPECT_FALSE(Shown(kMenu + "coinBoosterCombinedObj"));
    EXPECT_FALSE(Shown(kMenu + "timerObj"));
    EXPECT_FALSE(Panel()->IsTimerRunning());
    tickets.clear();
    // Who rides when follows the park's random stream: wait for the next ride, within reason.
    for (int i = 0; i < 12 && tickets["ST00"].empty(); ++i) RunSeconds(10);
    ASSERT_FALSE(tickets["ST00"].empty());
    for (float paid : tickets["ST00"]) EXPECT_FLOAT_EQ(paid, 3);
}

TEST_F(CoinBoosterTest, SeveralBoostersAddUpAndEveryListenerFollowsTheSum) {
    Start(Save(150));
    Panel()->OnFloatingChestBoxRewarded(100);  // x2
    Panel()->OnIAPBoosterBought("BC04");       // x10 for 60 s
    EXPECT_EQ(heard, (std::vector<float>{0, 2, 12}));

    auto* offline = engine::GameObject::Find("UI/OfflinePanel")->GetComponent<OfflinePanel>();
    UpgradeButton* card =
        engine::GameObject::Find("UI/UpgradePanel")->GetComponent<UpgradePanel>()->FindCard("ST00");
    auto* menu = engine::GameObject::Find("UI/MainMenu")->GetComponent<UI_MainMenu>();
    ASSERT_NE(card, nullptr);
    auto listenersAt = [&](float multiplier) {
        SCOPED_TRACE(multiplier);
        EXPECT_FLOAT_EQ(Ride("ST00")->GetStructureData().softCurrencyMultiplier, multiplier);
        EXPECT_FLOAT_EQ(Price("ST00"), 3 * multiplier);
        EXPECT_FLOAT_EQ(offline->softCurrencyMultiplier, multiplier);
        EXPECT_EQ(card->ticketPriceText->text, engine::NumberText::Default(3 * multiplier));
        EXPECT_EQ(menu->currencyLerpIAPCoinBooster->m_Text->text, engine::NumberText::Default(multiplier));
        EXPECT_EQ(TextAt(kMenu + "coinBoosterCombinedObj/coinBoosterMultiplier"),
                  "x" + engine::NumberText::Default(multiplier));
    };
    listenersAt(12);
    EXPECT_EQ(Header("currentMultipierText"), "12<size=70%>x</size>");
    // The header counts down the booster that ends first.
    EXPECT_EQ(Header("fullCurrentMultipierTimerText"),
              "Earning <size=130%>1200%</size> coins for <size=130%>1m 0s</size>");

    RunSeconds(61);
    EXPECT_EQ(Inventory().GetData("BC04"), nullptr);
    EXPECT_EQ(heard.back(), 2);
    listenersAt(2);
    EXPECT_EQ(Header("currentMultipierTimerText"), "00:00:39");
}

TEST_F(CoinBoosterTest, TheVideoBoosterNeedsItsUnlockAndAWatchedVideoThenCoolsDown) {
    // Below its unlock the free booster cannot be had: no button, and a tap asks for no video.
    Start(Save(150));
    EXPECT_EQ(ShownParts("BC00"), (Parts{"stateUnavailableObj", "freeObj", "unavailableObj"}));
    View("BC00")->OnShopButtonTap();
    EXPECT_FALSE(SandboxAds::video().showing);

    // Reaching it makes it available.
    GainExp(200);
    EXPECT_EQ(ShownParts("BC00"), (Parts{"stateAvailableObj", "freeObj", "shopButton"}));

    SandboxAds::SetVideoLength(8);
    Panel()->uiPanel->Show();
    const std::string button = std::string(kPanel) + "Boosters/BC00/shopButton";
    ASSERT_TRUE(Click(button));
    RunSeconds(4);
    EXPECT_TRUE(Inventory().data.empty());  // still watching
    RunSeconds(4.2f);
    EXPECT_EQ(Inventory().GetTimer("BC00"), 30);
    EXPECT_EQ(heard.back(), 2);
    EXPECT_EQ(ShownParts("BC00"), (Parts{"stateActiveObj", "timerActiveObj"}));
    EXPECT_EQ(TextAt(std::string(kPanel) + "Boosters/BC00/timerActiveObj/Timer"), "00:00:30");

    // The end of the run: the full cool-down, no multiplier, nothing to press.
    RunSeconds(31);
    EXPECT_TRUE(Inventory().IsCooldown("BC00"));
    EXPECT_EQ(heard.back(), 0);
    EXPECT_EQ(ShownParts("BC00"), (Parts{"stateUnavailableObj", "timerCooldownObj", "unavailableObj"}));
    const float cooling = Inventory().GetTimer("BC00");
    EXPECT_GT(cooling, 17);
    EXPECT_LE(cooling, 20);
    View("BC00")->OnShopButtonTap();
    EXPECT_FALSE(SandboxAds::video().showing);

    // Once it has cooled down it can be had again.
    RunSeconds(21);
    EXPECT_EQ(Inventory().GetData("BC00"), nullptr);
    EXPECT_EQ(ShownParts("BC00"), (Parts{"stateAvailableObj", "freeObj", "shopButton"}));
    EXPECT_EQ(heard.back(), 0);
}

struct VideoCase {
    const char* name;
    SandboxAds::Outcome outcome;
    double length;
};

class VideoBoosterNotEarned : public CoinBoosterTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoBoosterNotEarned, NoBoosterAndTheButtonStays) {
    Start(Save(350));
    SandboxAds::SetOutcome(GetParam().outcome);
    SandboxAds::SetVideoLength(GetParam().length);
    Panel()->uiPanel->Show();
    ASSERT_TRUE(Click(std::string(kPanel) + "Boosters/BC00/shopButton"));
    RunSeconds(12);
    EXPECT_TRUE(Inventory().data.empty());
    EXPECT_EQ(heard, std::vector<float>{0});
    EXPECT_TRUE(Shown(std::string(kPanel) + "Boosters/BC00/shopButton"));
}

INSTANTIATE_TEST_SUITE_P(Videos, VideoBoosterNotEarned,
                         ::testing::Values(VideoCase{"Failed", SandboxAds::Outcome::Fail, 8},
                                           VideoCase{"ClosedEarly", SandboxAds::Outcome::Closed, 8},
                                           VideoCase{"TooShortToCount", SandboxAds::Outcome::Success, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CoinBoosterTest, TimersRunWhileTheGameIsClosed) {
    Start(Save(350));
    Panel()->OnEmojiRewarded(600);                  // x2
    Panel()->OnIAPBoosterBought("BC04");            // x10 for 60 s
    Panel()->OnIAPBoosterBought("BC03");            // x2 for ever
    Panel()->OnGotCoinBooster(Record("BC00"), 30);  // x2, then 20 s of cool-down
    EXPECT_EQ(heard.back(), 16);
    RunSeconds(10);

    // Five minutes away: the x10 ended while away and is gone; the video booster's run ended
    // too and it cools down for its whole cool-down, not for what is left of it.
    Relaunch(300);
    EXPECT_NEAR(Inventory().GetTimer("BC01"), 600 - 10 - 300 - 3, 1.5f);
    EXPECT_EQ(Inventory().GetData("BC04"), nullptr);
    EXPECT_TRUE(Inventory().IsCooldown("BC00"));
    EXPECT_NEAR(Inventory().GetTimer("BC00"), 20 - 3, 1.5f);
    EXPECT_EQ(Inventory().GetTimer("BC03"), CoinBoosterInventory::kPermanent);
    EXPECT_EQ(heard.back(), 4);
    EXPECT_FLOAT_EQ(Price("ST00"), 12);
    // The offline offer was made with what still ran.
    auto* offline = engine::GameObject::Find("UI/OfflinePanel")->GetComponent<OfflinePanel>();
    EXPECT_FLOAT_EQ(offline->softCurrencyMultiplier, 4);

    // A week away: only the permanent booster is left, and it never ends.
    Relaunch(7 * 24 * 3600.0);
    ASSERT_EQ(Inventory().data.size(), 1u);
    EXPECT_EQ(Inventory().GetTimer("BC03"), CoinBoosterInventory::kPermanent);
    EXPECT_EQ(heard.back(), 2);
    EXPECT_FLOAT_EQ(Price("ST00"), 6);
    EXPECT_EQ(Header("fullCurrentMultipierTimerText"), "Earning <size=130%>200%</size> coins forever");
    EXPECT_EQ(Header("currentMultipierTimerText"), "");
    EXPECT_EQ(TextAt(std::string(kPanel) + "Boosters/BC03/timerActiveObj/Timer"), "Permanent");
    EXPECT_EQ(ShownParts("BC03"), (Parts{"stateActiveObj", "timerActiveObj"}));
    EXPECT_TRUE(Shown(kMenu + "coinBoosterCombinedObj"));
    EXPECT_FALSE(Shown(kMenu + "timerObj"));
    RunSeconds(5);
    EXPECT_EQ(Inventory().GetTimer("BC03"), CoinBoosterInventory::kPermanent);
    int shopOpened = 0;
    auto sub = CoinBoosterPanel::onIAPShopBoosterTap.Subscribe([&] { ++shopOpened; });
    View("BC03")->OnShopButtonTap();  // nothing to buy while it runs for ever
    EXPECT_EQ(shopOpened, 0);
}

TEST_F(CoinBoosterTest, TheOfflineOfferIsMultipliedByTheBoostersStillRunning) {
    // Five hours away with a 12-hour x10: it still runs when the offer is made.
    Start(Save(150, 5 * 3600, R"("coinBoosterInventory": {"data": [
        {"uid": "BC05", "isCooldown": false, "currentTimer": 43200, "cooldownTimer": 0}]})"));
    EXPECT_NEAR(Inventory().GetTimer("BC05"), 43200 - 18000 - 4, 1.5f);
    EXPECT_EQ(heard.front(), 10);  // before the offer
    // Two hours (the cap) at 0.4 coins a second and the idle multiplier of 0.5: 1440, ten times.
    EXPECT_EQ(TextAt("UI/OfflinePanel/Body/EarningText"), "14.4K");
}

TEST_F(CoinBoosterTest, ShopBoostersOpenTheShopUntilBought) {
    Start(Save(150));
    Panel()->uiPanel->Show();
    int shopOpened = 0;
    auto sub = CoinBoosterPanel::onIAPShopBoosterTap.Subscribe([&] { ++shopOpened; });
    EXPECT_EQ(ShownParts("BC04"), (Parts{"shopObj", "shopButton"}));
    EXPECT_FALSE(View("BC04")->IsUnlocked());
    ASSERT_TRUE(Click(std::string(kPanel) + "Boosters/BC04/shopButton"));
    EXPECT_EQ(shopOpened, 1);
    EXPECT_FALSE(Panel()->uiPanel->IsShown());

    Panel()->OnIAPBoosterBought("BC04");
    EXPECT_EQ(ShownParts("BC04"), (Parts{"stateActiveObj", "timerActiveObj"}));
    View("BC04")->OnShopButtonTap();
    EXPECT_EQ(shopOpened, 1);
    engine::LogCapture log;
    Panel()->OnIAPBoosterBought("BC99");
    EXPECT_TRUE(log.Contains("CoinBoosterPanel: no booster BC99"));
}

TEST_F(CoinBoosterTest, HeaderTexts) {
    Start(Save(150));
    struct Case {
        const char* uid;
        float seconds;  // 0: the shop's own length
        const char* multiplier;
        const char* timer;
        const char* full;
    };
    const Case cases[] = {
        {"", 0, "0<size=70%>x</size>", "00:00:00", "No coin booster active"},
        {"BC01", 45, "2<size=70%>x</size>", "00:00:45",
         "Earning <size=130%>200%</size> coins for <size=130%>45s</size>"},
        {"BC01", 90, "2<size=70%>x</size>", "00:01:30",
         "Earning <size=130%>200%</size> coins for <size=130%>1m 30s</size>"},
        {"BC05", 0, "10<size=70%>x</size>", "12:00:00",
         "Earning <size=130%>1000%</size> coins for <size=130%>12h 0m 0s</size>"},
        // Days count as hours: a week is not "0s".
        {"BC06", 0, "4<size=70%>x</size>", "168:00:00",
         "Earning <size=130%>400%</size> coins for <size=130%>168h 0m 0s</size>"},
        {"BC03", 0, "2<size=70%>x</size>", "", "Earning <size=130%>200%</size> coins forever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        Inventory().data.clear();
        Panel()->RefreshTopTiersBooster();
        if (c.seconds > 0) {
            Panel()->OnGotCoinBooster(Record(c.uid), c.seconds);
        } else if (c.uid[0]) {
            Panel()->OnIAPBoosterBought(c.uid);
        }
        EXPECT_EQ(Header("currentMultipierText"), c.multiplier);
        EXPECT_EQ(Header("currentMultipierTimerText"), c.timer);
        EXPECT_EQ(Header("fullCurrentMultipierTimerText"), c.full);
    }
    // A permanent booster beside one cooling down still reads "forever".
    Panel()->OnGotCoinBooster(Record("BC00"), 1);
    RunSeconds(1.5f);
    ASSERT_TRUE(Inventory().IsCooldown("BC00"));
    EXPECT_EQ(Header("fullCurrentMultipierTimerText"), "Earning <size=130%>200%</size> coins forever");
    EXPECT_EQ(TextAt(std::string(kPanel) + "Boosters/BC01/Multiplier/multiplierText"), "2<size=70%>x</size>");
}

TEST_F(CoinBoosterTest, TheSkinViewHoldsTheCountDown) {
    Start(Save(150));
    Panel()->OnEmojiRewarded(30);
    RunSeconds(5);
    EXPECT_EQ(Inventory().GetTimer("BC01"), 25);
    SkinsPanel::SetSkinsSelecting(true);
    RunSeconds(10);
    EXPECT_EQ(Inventory().GetTimer("BC01"), 25);
    SkinsPanel::SetSkinsSelecting(false);
    RunSeconds(3);
    EXPECT_EQ(Inventory().GetTimer("BC01"), 22);
}

TEST_F(CoinBoosterTest, BoostersThatCanBeHadAreNewsUntilThePanelIsOpened) {
    // Chest boxes are unlocked: their booster is news at start, and the panel shown by the
    // prewarm behind the loading screen has not been seen.
    Start(Save(150));
    const auto& unseen = save().data.unseenInventory.notificationsCoinBooster;
    EXPECT_EQ(unseen.GetUnseenCount(), 1);
    EXPECT_TRUE(unseen.IsHad("BC02"));
    EXPECT_EQ(TextAt(kMenu + "coinBoosterSmallNotification/Dot/Count"), "1");

    // Video emoji and the video booster unlock together.
    GainExp(200);
    EXPECT_EQ(unseen.GetUnseenCount(), 3);
    EXPECT_TRUE(Panel()->isFreeCoinBoosterEnable && Panel()->isEmojiCoinBoosterEnable &&
                Panel()->isChestCoinBoosterEnable);
    EXPECT_EQ(TextAt(kMenu + "coinBoosterSmallNotification/Dot/Count"), "3");

    ASSERT_TRUE(Click(std::string("UI/MainMenu/bottomWidget/MoreButtons/coinBoosterButton")));
    EXPECT_TRUE(Panel()->uiPanel->IsShown());
    EXPECT_EQ(unseen.GetUnseenCount(), 0);
    EXPECT_FALSE(Shown(kMenu + "coinBoosterSmallNotification/Dot"));
}
