// Prestige from the offer to the restart and the success panel, on the small park with
// two prestige rows (show at level 2, ready at 3, price 100, 2.5x, 7 silver tickets) and a
// premium ride from the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PrestigeData.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "progression/ExperiencePanel.h"
#include "progression/PrestigeConfirmPanel.h"
#include "progression/PrestigeSuccessfulPanel.h"
#include "save/PlayerSave.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/UpgradePanel.h"

using isle_test::ProgressionFixture;

namespace {

const std::string kConfirm = "UI/PrestigeConfirmPanel/Body/";
const std::string kSuccess = "UI/PrestigeSuccessfulPanel/Body/";

// What the last onPrestigeReady event carried. The -1 values can't be mistaken for a real reward,
// and count tells how many events came.
struct Offer {
    float reward = -1, soft = -1, hard = -1;
    bool isReady = false;
    std::string targetLevel;
    int count = 0;
};

// The park at park level `lv` with a premium ride at level 7 wearing its second skin.
std::string PrestigeSave(int lv, float coins = 500, int prestigeCount = 0) {
    // The experience stays at 250 whatever the level. dtOnQuit is filled so that a test can see it
    // cleared, and PM00 stands third so that its later place at the front shows the list was
    // rebuilt.
    return R"({"isTutorialSuccess": true, "prestigeCount": )" + std::to_string(prestigeCount) +
           R"(, "softCurrency": {"value": )" + std::to_string(coins) + R"(, "notation": 0},
        "hardCurrency": {"value": 12, "notation": 0}, "heartCurrency": {"value": 2, "notation": 0},
        "prestigeCurrency": {"value": 1, "notation": 0}, "dtOnQuit": "03/01/2026 11:00:00",
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
            {"uniqueID": "PM00", "lv": 7, "skins_uid": "PM0001"}, {"uniqueID": "ST01", "lv": 1}]},
        "experience": {"currentExp": {"value": 250, "notation": 0}, "lv": )" +
           std::to_string(lv) + R"(, "isGetReward": true}})";
}

class Prestige : public ProgressionFixture {
protected:
    // Listens before the launch, because the first offer comes during start-up and would otherwise
    // be missed.
    void SetUp() override {
        ProgressionFixture::SetUp();
        Listen();
    }
    void TearDown() override {
        // The listener writes into this fixture, so it goes before the base class takes the game
        // down.
        offerSub_.Reset();
        ProgressionFixture::TearDown();
    }
    // Stopping the process drops every listener of the game's events: listen again after.
    void Listen() {
        offerSub_ = ExperiencePanel::onPrestigeReady.Subscribe(
            [this](const SuperBigFloat& r, const SuperBigFloat& s, const SuperBigFloat& h, bool ready,
                   const std::string& target) {
                // The right side is built in full before the assignment, so offer.count is still
                // the old value and the count goes up by one per event.
                offer = {SuperBigFloat::ToFloat(r),
                         SuperBigFloat::ToFloat(s),
                         SuperBigFloat::ToFloat(h),
                         ready,
                         target,
                         offer.count + 1};
            });
    }
    // What the upgrade panel's prestige card does when tapped.
    static void TapPrestigeCard(float price) {
        // Passes the rewards of the first prestige row, 7 tickets, 1000 coins and 50 gems. The
        // price is left to the test, which must give the one of the row it is on.
        UpgradePanel::onShowConfirmPrestige.Invoke(SuperBigFloat(7), SuperBigFloat(1000), SuperBigFloat(50),
                                                   SuperBigFloat(price));
    }

    Offer offer;

private:
    engine::Subscription offerSub_;
};

}  // namespace

TEST(PrestigeData, RowsByPrestigeLevel) {
    PrestigeData data;
    // With no tables at all the lookup gives null instead of reading a first row.
    EXPECT_EQ(data.GetPrestigeData(0), nullptr);
    data.prestigeLevelData.resize(2);
    data.prestigeLevelData[0].data.resize(2);
    data.prestigeLevelData[0].data[1].PrestigeCost = 9;
    data.prestigeLevelData[1].data.resize(5);  // only the first table counts
    // A negative level falls back to the first row, but a level past the last row gives null,
    // which is how the end of prestiging is told.
    EXPECT_EQ(data.GetPrestigeData(-3), &data.prestigeLevelData[0].data[0]);
    EXPECT_EQ(data.GetPrestigeData(1)->PrestigeCost, 9);
    EXPECT_EQ(data.GetPrestigeData(2), nullptr);
    EXPECT_EQ(data.RowCount(), 2);
}

TEST_F(Prestige, TheOfferShowsLockedFromTheShowLevelAndIsReadyAtTheRequiredLevel) {
    // The first row shows at level 2 and is ready at 3, so levels 1, 2 and 3 give no offer, a
    // locked one and a ready one.
    struct Case {
        int lv;
        int offers;
        bool isReady;
        const char* text;
    } cases[] = {{1, 0, false, ""}, {2, 1, false, "Prestige unlocks at lv.3"}, {3, 1, true, ""}};
    for (const Case& c : cases) {
        // The order matters: the old process goes first, as stopping it drops the listeners, then
        // a new listener is added, then the start raises the event. Clearing offer makes the count
        // start from zero for each case.
        offer = {};
        launcher_.reset();
        Listen();
        Start(PrestigeSave(c.lv));
        EXPECT_EQ(offer.count, c.offers) << "lv " << c.lv;
        if (c.offers == 0) continue;
        EXPECT_EQ(offer.isReady, c.isReady) << "lv " << c.lv;
        // A locked offer names the level it waits for, and a ready one has an empty text.
        EXPECT_EQ(offer.targetLevel, c.text);
        EXPECT_FLOAT_EQ(offer.reward, 7);
        EXPECT_FLOAT_EQ(offer.soft, 1000);
        EXPECT_FLOAT_EQ(offer.hard, 50);
    }
}

TEST_F(Prestige, ALevelUpRunsTheCheckAgain) {
    Start(PrestigeSave(2));
    ASSERT_FALSE(offer.isReady);
    auto* panel = engine::GameObject::Find("UI/LevelUpPanel")->GetComponent<ExperiencePanel>();
    // Level 3 asks for 200 and the save has 250, so the bar is already full and the cheat adds
    // nothing.
    panel->OnCheatParkLevelUp();
    // Calls the panel's handler directly, so the level goes from 2 to 3 without a video being
    // played.
    panel->OnRewardedVideoWatched(true);
    // One offer came at start-up, locked, and a second after the level-up, now ready because level
    // 3 is the required level.
    EXPECT_EQ(offer.count, 2);
    EXPECT_TRUE(offer.isReady);
}

TEST_F(Prestige, KeepsThePremiumRideRestartsShowsTheSuccessOnceAndGrantsTheTickets) {
    Start(PrestigeSave(3));
    TapPrestigeCard(100);
    ASSERT_TRUE(Shown("UI/PrestigeConfirmPanel/Body"));
    // Before the first prestige the current multiplier is 1.
    EXPECT_EQ(TextAt(kConfirm + "currentTicketPriceMultiplierText"), "1x");
    EXPECT_EQ(TextAt(kConfirm + "nextTicketPriceMultiplierText"), "3x");  // 2.5 as a whole number
    EXPECT_EQ(TextAt(kConfirm + "prestigeRewardText"), "7");
    EXPECT_EQ(TextAt(kConfirm + "prestigeCurrencyText"), "Silver Ticket");
    // A reward line shows its amount and its icon; the offer's coins and gems, which no
    // prestige pays, get no line that would name them without an amount.
    auto* confirm = engine::GameObject::Find("UI/PrestigeConfirmPanel")->GetComponent<PrestigeConfirmPanel>();
    ASSERT_TRUE(confirm->prestigeCurrencyIcon);
    EXPECT_TRUE(confirm->prestigeCurrencyIcon->gameObject()->activeInHierarchy());
    EXPECT_EQ(confirm->prestigeCurrencyIcon->sprite, "icons/ticket");
    for (const auto* name : {&confirm->softCurrencyText, &confirm->hardCurrencyText}) {
        ASSERT_TRUE(*name);
        EXPECT_FALSE((*name)->gameObject()->activeInHierarchy()) << (*name)->text << " has no amount";
    }
    // The 500 coins cover the price of 100, so the Enough part shows and NotEnough is hidden. Each
    // part has its own price text.
    EXPECT_EQ(TextAt(kConfirm + "Enough/prestigePriceText"), "100");
    EXPECT_FALSE(Shown(kConfirm + "NotEnough"));

    int prestiges = 0;
    // Counts the events and checks the reward they carry. The count is read right after the click,
    // before any time runs, so the prestige must happen within it.
    auto sub = PrestigeConfirmPanel::onPrestige.Subscribe(
        [&](const SuperBigFloat& r, const SuperBigFloat&, const SuperBigFloat&) {
            ++prestiges;
            EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(r), 7);
        });
    ASSERT_TRUE(Click(kConfirm + "Enough/confirmButton"));
    EXPECT_EQ(prestiges, 1);
    EXPECT_EQ(save().data.prestigeCount, 1);
    EXPECT_TRUE(save().data.dtOnQuit.empty());  // no offline earnings for the restart

    RunSeconds(5.0f);  // through the loading scene into a new game scene
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GameSceneVisual");
    // Taken after the restart, so it reads the reset inventory, and used just until the relaunch
    // below.
    const auto& rides = save().data.inventorySaveStructures;
    ASSERT_NE(rides.GetStructureSaveData("PM00"), nullptr);
    EXPECT_EQ(rides.GetStructureSaveData("PM00")->lv, 7);
    EXPECT_EQ(rides.GetStructureSaveData("PM00")->skins_uid, "PM0001");
    // The kept premium ride comes first, before the rides that the level-1 reward adds again.
    EXPECT_EQ(rides.data.front().uniqueID, "PM00");
    // The other rides are gone and the level-1 reward offers its rides again.
    ASSERT_NE(rides.GetStructureSaveData("ST00"), nullptr);
    EXPECT_EQ(rides.GetStructureSaveData("ST00")->lv, 0);
    // ST01 is level 2's reward, so at level 1 it is not even offered.
    EXPECT_EQ(rides.GetStructureSaveData("ST01"), nullptr);
    EXPECT_EQ(save().data.experience.lv, 1);
    // 500 - 100 for the price + 10 from level 1's reward = 410. The offer's 1000 coins and 50 gems
    // are not paid, so the gems stay at 12.
    EXPECT_FLOAT_EQ(Coins(), 500 - 100 + 10);
    EXPECT_FLOAT_EQ(Gems(), 12);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.heartCurrency), 2);
    // The 7 tickets are not here yet: they wait for the continue button of the success panel.
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.prestigeCurrency), 1);
    // The ride earns with the exact 2.5; the panels' 3x is only the rounded text.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("WorldSpawn/TestWorld/Island1/PM00")
                        ->GetComponent<Structures>()
                        ->GetStructureData()
                        .ticketPriceMultipier,
                    2.5f);

    // The success panel is open after the restart; stopping before continue shows it again.
    ASSERT_TRUE(Shown("UI/PrestigeSuccessfulPanel/Body"));
    // prestigeCount is already 1 here, yet the panel shows the step just made, 1x to 3x, and not
    // the next one.
    EXPECT_EQ(TextAt(kSuccess + "currentTicketPriceMultiplierText"), "1x");
    EXPECT_EQ(TextAt(kSuccess + "nextTicketPriceMultiplierText"), "3x");
    EXPECT_EQ(TextAt(kSuccess + "prestigeRewardText"), "7");
    EXPECT_TRUE(Shown(kSuccess + "prestigeCurrencyIcon"));
    EXPECT_EQ(
        engine::GameObject::Find(kSuccess + "prestigeCurrencyIcon")->GetComponent<engine::Image>()->sprite,
        "icons/ticket");
    // The pending success has to come from the save, because everything held in memory is gone.
    Relaunch();
    ASSERT_TRUE(Shown("UI/PrestigeSuccessfulPanel/Body"));

    std::vector<float> flights;
    // Subscribed after the relaunch, since stopping the process would have dropped an earlier
    // listener.
    auto flight = PrestigeSuccessfulPanel::onRewardSendPosition.Subscribe(
        [&](glm::vec3, const SuperBigFloat& amount, CurrencyType type, bool, int) {
            EXPECT_EQ(type, CurrencyType::prestige);
            flights.push_back(SuperBigFloat::ToFloat(amount));
        });
    ASSERT_TRUE(Click(kSuccess + "continueButton"));
    EXPECT_FALSE(Shown("UI/PrestigeSuccessfulPanel/Body"));
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.prestigeCurrency), 1 + 7);
    EXPECT_EQ(flights, std::vector<float>{7});
    // A second tap, sent straight to the handler because the panel is closed. The balance must
    // stay at 8 or the tickets could be collected again and again.
    engine::GameObject::Find("UI/PrestigeSuccessfulPanel")
        ->GetComponent<PrestigeSuccessfulPanel>()
        ->OnContinueButtonTap();
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.prestigeCurrency), 1 + 7);  // once only

    // Shows that the claim itself was saved: the panel stays closed and the tickets are neither
    // lost nor paid twice.
    Relaunch();
    EXPECT_FALSE(Shown("UI/PrestigeSuccessfulPanel/Body"));
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.prestigeCurrency), 1 + 7);
    EXPECT_EQ(save().data.prestigeCount, 1);
}

TEST_F(Prestige, TheSecondPrestigeShowsTheMultiplierOfTheFirst) {
    // One prestige done, so the second row applies: price 5000, multiplier 4. Park level 4 and
    // 9000 coins meet its terms.
    Start(PrestigeSave(4, 9000, 1));
    TapPrestigeCard(5000);
    // The current multiplier is the first row's 2.5, shown as 3x.
    EXPECT_EQ(TextAt(kConfirm + "currentTicketPriceMultiplierText"), "3x");
    EXPECT_EQ(TextAt(kConfirm + "nextTicketPriceMultiplierText"), "4x");
    EXPECT_EQ(TextAt(kConfirm + "Enough/prestigePriceText"), "5K");
}

TEST_F(Prestige, WithoutTheCoinsOnlyTheNotEnoughPartShowsAndNothingIsReset) {
    Start(PrestigeSave(3, 60));
    // The card opens the panel even when 60 coins can't pay 100; the panel then picks which part
    // to show.
    TapPrestigeCard(100);
    EXPECT_FALSE(Shown(kConfirm + "Enough"));
    EXPECT_TRUE(Shown(kConfirm + "NotEnough"));
    EXPECT_EQ(TextAt(kConfirm + "NotEnough/prestigePriceText"), "100");
    // The button exists but is hidden, so the click is refused.
    EXPECT_FALSE(Click(kConfirm + "Enough/confirmButton"));
    // Reached anyway (the balance fell after the panel opened): no free prestige.
    engine::GameObject::Find("UI/PrestigeConfirmPanel")
        ->GetComponent<PrestigeConfirmPanel>()
        ->OnConfirmButtonTap();
    // Count, success flag and coins are checked together: the refused tap must neither reset the
    // park nor take a part of the price.
    EXPECT_EQ(save().data.prestigeCount, 0);
    EXPECT_FALSE(save().data.isShowPrestigeSuccessful);
    EXPECT_FLOAT_EQ(Coins(), 60);
}

TEST_F(Prestige, AfterTheLastPrestigeThereIsNoOfferNoPanelAndNoReset) {
    // With two rows the count of 2 looks up a third, which doesn't exist.
    Start(PrestigeSave(4, 9000, 2));
    EXPECT_EQ(offer.count, 0);
    TapPrestigeCard(100);
    EXPECT_FALSE(Shown("UI/PrestigeConfirmPanel/Body"));
    engine::LogCapture log;
    // Goes past the panel straight to the save, which must refuse by itself. The capture has to
    // exist before the call to catch its message.
    save().Prestige(SuperBigFloat(7), SuperBigFloat(), SuperBigFloat());
    EXPECT_TRUE(log.Contains("Max prestige level"));
    EXPECT_EQ(save().data.prestigeCount, 2);
    // All four saved structures are still there, so the refusal comes before anything is removed.
    EXPECT_EQ(save().data.inventorySaveStructures.data.size(), 4u);
    // Gives a wrongly started scene change time to show itself.
    RunSeconds(1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameSceneVisual");
}
