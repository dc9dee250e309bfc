// Daily deliveries on the real start-up: the panel at the first start of a later UTC day,
// its lines and totals, one payment per calendar day across restarts and kills, a clock set
// back or jumped ahead, the end of the days bought, and the developer shortcut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "save/SaveDateTime.h"
#include "tests/park/ParkFixture.h"
#include "ui/DebugPanel.h"
#include "ui/UI_Panel.h"

using engine::Clock;
using engine::DateTime;

namespace {

constexpr const char* kPanel = "UI/DailyRewardPanel/Body/";

struct Flight {
    glm::vec3 pos;
    float amount;
    CurrencyType type;
    bool isDouble;
    int count;
};

// Two daily offers as the shop sells them, and one that is not daily.
constexpr const char* kCatalogue = R"({"iapContents": [
    {"Use": true, "UID": "GM01", "Name": "Gems", "StoreType": "Gem", "GemReward": 80},
    {"Use": true, "UID": "DD01", "Name": "Daily Munni", "BundleType": "DailyDeals", "StoreType": "BundlePack",
     "GemReward": 50},
    {"Use": true, "UID": "DD02", "Name": "Daily Treasure", "BundleType": "DailyDeals", "StoreType": "BundlePack",
     "CoinReward": 100000, "GemReward": 100, "HeartReward": 1}]})";

// The fixture's launch is 2026-03-01 12:00 UTC.
std::string At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return SaveDateTime::ToText(DateTime::FromCivil(year, month, day, hour, minute, second));
}

std::string Offer(const std::string& uid, int day, int maxDay) {
    return R"({"uid": ")" + uid + R"(", "day": )" + std::to_string(day) + R"(, "maxDay": )" +
           std::to_string(maxDay) + "}";
}

// A returning player with these daily offers registered at `dt`.
std::string SaveWith(const std::string& dt, const std::string& offers) {
    return R"({"isTutorialSuccess": true,
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2}]},
        "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true},
        "dailyRewardInventory": {"dt": ")" +
           dt + R"(", "data": [)" + offers + "]}}";
}

class DailyRewardTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Write(root_ / "design" / "database/iapData.json", kCatalogue);
    }
    void TearDown() override {
        Clock::SetLocalOffsetMinutes(0);
        ParkFixture::TearDown();
    }

    // Launches on the save and runs past the panel prewarm.
    void Start(const std::string& saveText = "") {
        Launch(saveText);
        Listen();
        RunSeconds(2.0f);
    }
    // The player leaves (the pause writes the save) and starts again.
    void Restart() {
        launcher_->engine().SendApplicationPause(true);
        Kill();
    }
    // The process ends with no warning and starts again on what was stored.
    void Kill() {
        launcher_.reset();
        Start();
    }
    // A restart drops every static event's subscribers, so listen afresh after each launch.
    void Listen() {
        flight_ = DailyRewardPanel::onRewardSendPosition.Subscribe(
            [this](glm::vec3 pos, const SuperBigFloat& amount, CurrencyType type, bool isDouble, int count) {
                flights_.push_back({pos, SuperBigFloat::ToFloat(amount), type, isDouble, count});
            });
    }

    DailyRewardPanel* panel() {
        return engine::GameObject::Find("UI/DailyRewardPanel")->GetComponent<DailyRewardPanel>();
    }
    bool Shown() { return panel()->uiPanel->IsShown(); }
    engine::Button* Button(const std::string& name) {
        return engine::GameObject::Find(kPanel + name)->GetComponent<engine::Button>();
    }
    bool Continue() { return Button("btnContinue")->Click(); }
    std::string TextAt(const std::string& path) {
        return engine::GameObject::Find(kPanel + path)->GetComponent<engine::Text>()->text;
    }
    bool LineShown(const std::string& name) {
        return engine::GameObject::Find(std::string(kPanel) + "Rewards/" + name)->activeSelf();
    }
    DailyRewardInventory& Inventory() { return save().data.dailyRewardInventory; }
    int DayOf(const std::string& uid) {
        auto* entry = Inventory().GetData(uid);
        return entry ? entry->day : -1;
    }
    float Coins() { return SuperBigFloat::ToFloat(save().data.softCurrency); }
    float Gems() { return SuperBigFloat::ToFloat(save().data.hardCurrency); }
    float Hearts() { return SuperBigFloat::ToFloat(save().data.heartCurrency); }
    // The shop's grant of a daily offer (its contents are the shop's to pay), then its save.
    void Buy(const std::string& uid) {
        save().AddIAPDailyRewards(uid, 30);
        save().Save();
    }

    engine::Subscription flight_;
    std::vector<Flight> flights_;
};

}  // namespace

TEST_F(DailyRewardTest, ADeliveryPaysOnceOnTheNextDayAndTheSaveKeepsItAcrossARestartAndAKill) {
    Start(SaveWith(At(2026, 2, 28, 20), Offer("DD02", 1, 30)));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Treasure: Day 2 of 30");
    EXPECT_EQ(TextAt("Rewards/objSoftCurrencyReward/txtSoftCurrencyReward"), "100K");
    EXPECT_EQ(TextAt("Rewards/objHardCurrencyReward/txtHardCurrencyReward"), "100");
    EXPECT_EQ(TextAt("Rewards/objHeartCurrencyReward/txtHeartCurrencyReward"), "1");
    const std::string stampedBefore = Inventory().dt;

    ASSERT_TRUE(Continue());
    EXPECT_FLOAT_EQ(Coins(), 100000);
    EXPECT_FLOAT_EQ(Gems(), 100);
    EXPECT_FLOAT_EQ(Hearts(), 1);
    // One flight per currency, coins first, from the button pressed.
    ASSERT_EQ(flights_.size(), 3u);
    const glm::vec3 from = UI_Coin_Fly_Effect::ScreenPoint(*Button("btnContinue"));
    const CurrencyType order[] = {CurrencyType::soft, CurrencyType::hard, CurrencyType::heart};
    const float amounts[] = {100000, 100, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(flights_[i].type, order[i]);
        EXPECT_FLOAT_EQ(flights_[i].amount, amounts[i]);
        EXPECT_EQ(flights_[i].pos, from);
        EXPECT_FALSE(flights_[i].isDouble);
        EXPECT_EQ(flights_[i].count, 0);
    }
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DayOf("DD02"), 2);
    EXPECT_NE(Inventory().dt, stampedBefore);

    // A late tap of either button pays nothing more.
    panel()->OnContinueTap(Button("btnContinue"));
    panel()->OnContinueTap(Button("Close"));
    EXPECT_FLOAT_EQ(Gems(), 100);
    EXPECT_EQ(flights_.size(), 3u);

    // Killed right after: what was stored is the paid day.
    Kill();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Gems(), 100);
    EXPECT_EQ(DayOf("DD02"), 2);
    // Back later the same day: nothing more.
    Clock::Skip(6 * 3600);
    Restart();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Gems(), 100);
    // The next day it comes again.
    Clock::Skip(12 * 3600);
    Restart();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Treasure: Day 3 of 30");
}

TEST_F(DailyRewardTest, TheCornerButtonCollectsTooAndANotCollectedDeliveryWaitsForTheNextStart) {
    Start(SaveWith(At(2026, 2, 28, 20), Offer("DD01", 1, 30)));
    ASSERT_TRUE(Shown());
    // Only gems: the other lines stay hidden.
    EXPECT_FALSE(LineShown("objSoftCurrencyReward"));
    EXPECT_TRUE(LineShown("objHardCurrencyReward"));
    EXPECT_FALSE(LineShown("objHeartCurrencyReward"));
    // Left unpaid: the pause saves the day as it was, and the next start offers it again.
    Restart();
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Button("Close")->Click());
    EXPECT_FLOAT_EQ(Gems(), 50);
    ASSERT_EQ(flights_.size(), 1u);
    EXPECT_EQ(flights_[0].pos, UI_Coin_Fly_Effect::ScreenPoint(*Button("Close")));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DayOf("DD01"), 2);
}

// Midnight UTC, not the player's local midnight, starts a new delivery day.
TEST_F(DailyRewardTest, TheDayTurnsAtMidnightUtc) {
    Clock::SetFake(DateTime::FromCivil(2026, 3, 1, 23, 58, 0));
    Clock::SetLocalOffsetMinutes(180);  // already 02:58 on the 2nd where the player is
    Start(SaveWith("", ""));
    Buy("DD01");
    EXPECT_FALSE(Shown());
    Restart();  // 23:58 UTC: still the purchase day
    EXPECT_FALSE(Shown());
    RunSeconds(120.0f);  // past midnight while playing: it waits for a start
    EXPECT_FALSE(Shown());
    Restart();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Munni: Day 2 of 30");
    ASSERT_TRUE(Continue());
    EXPECT_FLOAT_EQ(Gems(), 50);
    Restart();
    EXPECT_FALSE(Shown());
}

// A clock moved back grants nothing, not even when it comes forward to the day already
// paid, and a purchase made meanwhile does not move the last delivery's day back.
TEST_F(DailyRewardTest, AClockSetBackGrantsNothing) {
    Start(SaveWith(At(2026, 2, 28, 20), Offer("DD01", 1, 30)));
    ASSERT_TRUE(Continue());
    const std::string paidDay = Inventory().dt;
    Clock::SetFake(DateTime::FromCivil(2026, 2, 20, 12));
    Restart();
    EXPECT_FALSE(Shown());
    Buy("DD02");
    EXPECT_EQ(Inventory().dt, paidDay);
    Clock::SetFake(DateTime::FromCivil(2026, 2, 21, 12));  // a "next day" on the set-back clock
    Restart();
    EXPECT_FALSE(Shown());
    Clock::SetFake(DateTime::FromCivil(2026, 3, 1, 23, 0));
    Restart();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Gems(), 50);

    Clock::SetFake(DateTime::FromCivil(2026, 3, 2, 9, 0));
    Restart();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Munni: Day 3 of 30\nDaily Treasure: Day 2 of 30");
}

// What the stored delivery time says at a start on 2026-03-01 12:00 UTC.
struct StampCase {
    const char* name;
    std::string dt;
    std::string offers;
    bool shown;
    friend void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }
};

class DailyRewardStampTest : public DailyRewardTest, public ::testing::WithParamInterface<StampCase> {};

// Whatever the time since the last delivery, a start pays at most one day.
TEST_P(DailyRewardStampTest, AStartPaysOneDayAtMost) {
    const StampCase& c = GetParam();
    Start(SaveWith(c.dt, c.offers));
    EXPECT_EQ(Shown(), c.shown);
    if (c.shown) {
        EXPECT_TRUE(Continue());
        EXPECT_EQ(DayOf("DD01"), 2);
    }
    EXPECT_FLOAT_EQ(Gems(), c.shown ? 50 : 0);
    Restart();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Gems(), c.shown ? 50 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Daily, DailyRewardStampTest,
    ::testing::Values(StampCase{"BoughtEarlierToday", At(2026, 3, 1, 0, 0, 1), Offer("DD01", 1, 30), false},
                      StampCase{"BoughtJustBeforeMidnight", At(2026, 2, 28, 23, 59, 59), Offer("DD01", 1, 30),
                                true},
                      StampCase{"StampedTomorrow", At(2026, 3, 2), Offer("DD01", 1, 30), false},
                      StampCase{"StampedNextYear", At(2027, 3, 1), Offer("DD01", 1, 30), false},
                      StampCase{"FiveYearsAway", At(2021, 3, 1), Offer("DD01", 1, 30), true},
                      StampCase{"AgesAway", At(1, 1, 1), Offer("DD01", 1, 30), true},
                      StampCase{"FileNameSafeText", "02-28-2026 10_00_00", Offer("DD01", 1, 30), true},
                      StampCase{"Unreadable", "yesterday", Offer("DD01", 1, 30), false},
                      StampCase{"NoStamp", "", Offer("DD01", 1, 30), false},
                      StampCase{"NoOffers", At(2026, 2, 28), "", false}),
    [](const ::testing::TestParamInfo<StampCase>& p) { return std::string(p.param.name); });

// The purchase pays day 1; 29 later days of play pay the rest, then the offer is gone.
TEST_F(DailyRewardTest, ThirtyDaysBoughtEndAfterThirtyPayments) {
    Start(SaveWith("", ""));
    Buy("DD01");
    int paid = 1;
    for (int day = 1; day <= 32; ++day) {
        Clock::Skip(86400);
        Kill();
        if (Shown()) {
            EXPECT_EQ(TextAt("txtDayBig"), "Daily Munni: Day " + std::to_string(paid + 1) + " of 30");
            ASSERT_TRUE(Continue());
            ++paid;
        }
    }
    EXPECT_EQ(paid, 30);
    EXPECT_FLOAT_EQ(Gems(), 29 * 50);
    EXPECT_TRUE(Inventory().data.empty());
}

TEST_F(DailyRewardTest, TwoOffersShareOneTotalAndAnOfferGoneFromTheCatalogueStillAdvances) {
    Start(SaveWith(At(2026, 2, 28),
                   Offer("DD01", 4, 30) + "," + Offer("XX99", 2, 5) + "," + Offer("DD02", 9, 10)));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Munni: Day 5 of 30\nDaily Treasure: Day 10 of 10");
    EXPECT_EQ(TextAt("Rewards/objSoftCurrencyReward/txtSoftCurrencyReward"), "100K");
    EXPECT_EQ(TextAt("Rewards/objHardCurrencyReward/txtHardCurrencyReward"), "150");
    EXPECT_EQ(TextAt("Rewards/objHeartCurrencyReward/txtHeartCurrencyReward"), "1");
    ASSERT_TRUE(Continue());
    EXPECT_FLOAT_EQ(Gems(), 150);
    EXPECT_EQ(flights_.size(), 3u);
    EXPECT_EQ(DayOf("DD01"), 5);
    EXPECT_EQ(DayOf("XX99"), 3);
    EXPECT_EQ(DayOf("DD02"), -1);  // its last day paid
}

// An offer bought while the delivery is on screen has had today's with its purchase: the
// delivery neither pays it nor moves it on.
TEST_F(DailyRewardTest, AnOfferBoughtWhileTheDeliveryIsShownKeepsItsNextDay) {
    Start(SaveWith(At(2026, 2, 28), Offer("DD01", 1, 30)));
    ASSERT_TRUE(Shown());
    Buy("DD02");
    ASSERT_TRUE(Continue());
    EXPECT_FLOAT_EQ(Gems(), 50);
    EXPECT_EQ(DayOf("DD01"), 2);
    EXPECT_EQ(DayOf("DD02"), 1);
    Clock::Skip(86400);
    Restart();
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Munni: Day 3 of 30\nDaily Treasure: Day 2 of 30");
}

TEST_F(DailyRewardTest, TheDeveloperShortcutOpensTheDeliveryWhateverTheDate) {
    Start(SaveWith("", ""));
    DebugPanel::onIAPDailyRewardNextDay.Invoke();
    EXPECT_FALSE(Shown());  // nothing registered
    Buy("DD01");
    DebugPanel::onIAPDailyRewardNextDay.Invoke();
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Continue());
    DebugPanel::onIAPDailyRewardNextDay.Invoke();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("txtDayBig"), "Daily Munni: Day 3 of 30");
    ASSERT_TRUE(Continue());
    EXPECT_FLOAT_EQ(Gems(), 100);
}
