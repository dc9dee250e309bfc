// The upgrade panel on the real start-up: the list built from the world's rides, every
// card style, gem-priced and free rides, repair, hold-to-repeat and the prestige card.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/StructuresData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "progression/ExperiencePanel.h"
#include "tests/park/ParkFixture.h"
#include "ui/RapidUpgrade.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace {

// The ride ids here have to match those in kStructures and kSave, since the three are joined by
// uid. The world's name is also the file name it is written under and a part of the object path in
// Ride(). PM00 stands before ST04 here, while the expected list puts ST04 first, so the list order
// does not come from this layout.
constexpr const char* kLayout = R"({
  "name": "TestWorld", "maximumVisitor": 12,
  "islands": [
    {"name": "Island0", "center": [0, 0, 0], "structures": [
       {"uid": "PR00", "kind": "pier", "at": [-10, 0, 0]},
       {"uid": "ST00", "kind": "ride", "at": [-11, 0, -11], "earn": true},
       {"uid": "ST01", "kind": "ride", "at": [11, 0, -11], "earn": true}]},
    {"name": "Island1", "center": [40, 0, 0], "structures": [
       {"uid": "ST02", "kind": "ride", "at": [-11, 0, -11], "earn": true},
       {"uid": "ST03", "kind": "ride", "at": [11, 0, -11], "earn": true}]},
    {"name": "Island2", "center": [80, 0, 0], "structures": [
       {"uid": "PM00", "kind": "ride", "at": [-11, 0, -11], "earn": true},
       {"uid": "ST04", "kind": "ride", "at": [11, 0, -11], "earn": true}]},
    {"name": "Island3", "center": [120, 0, 0], "structures": [
       {"uid": "BR00", "kind": "bridge", "at": [0, 0, 12], "to": "Island0"}]}
  ]})";

// ST00: five coin levels, the next one always takes longer, a gem milestone at level 3.
// ST01: priced in gems. ST02: offered. ST03: not offered yet. PM00: sold in the shop.
// ST04: at its last level.
constexpr const char* kStructures = R"([
    {"uniqueID": "PR00", "displayName": "Pier", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 20}]},
    {"uniqueID": "ST00", "displayName": "Carousel", "unlockAtLv": 1, "levels": [
        {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10, "queueCount": 6},
        {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 12, "queueCount": 8},
        {"thisLevel": 3, "upgradeCostSoftCurrency": 30, "ticketPrice": 4, "capacity": 5, "duration": 12, "queueCount": 8,
         "levelTargetGemReward": 5},
        {"thisLevel": 4, "upgradeCostSoftCurrency": 40, "ticketPrice": 5, "capacity": 5, "duration": 12, "queueCount": 8},
        {"thisLevel": 5, "upgradeCostSoftCurrency": 50, "ticketPrice": 6, "capacity": 6, "duration": 12, "queueCount": 8}]},
    {"uniqueID": "ST01", "displayName": "Teacups", "unlockAtLv": 2, "levels": [
        {"thisLevel": 1, "upgradeCostHardCurrency": 5, "ticketPrice": 2, "capacity": 4, "duration": 8},
        {"thisLevel": 2, "upgradeCostHardCurrency": 10, "ticketPrice": 3, "capacity": 4, "duration": 8},
        {"thisLevel": 3, "upgradeCostHardCurrency": 15, "ticketPrice": 4, "capacity": 4, "duration": 8}]},
    {"uniqueID": "ST02", "displayName": "Swing", "description": "Fly high", "unlockAtLv": 2, "levels": [
        {"thisLevel": 1, "upgradeCostSoftCurrency": 50, "ticketPrice": 2, "capacity": 4, "duration": 8},
        {"thisLevel": 2, "upgradeCostSoftCurrency": 60, "ticketPrice": 3, "capacity": 4, "duration": 8}]},
    {"uniqueID": "ST03", "displayName": "Drop", "unlockAtLv": 3, "levels": [
        {"thisLevel": 1, "upgradeCostSoftCurrency": 70, "ticketPrice": 2, "capacity": 4, "duration": 8},
        {"thisLevel": 2, "upgradeCostSoftCurrency": 80, "ticketPrice": 3, "capacity": 4, "duration": 8}]},
    {"uniqueID": "PM00", "displayName": "Royal Wheel", "unlockAtLv": 4, "levels": [
        {"thisLevel": 1, "upgradeCostSoftCurrency": 90, "ticketPrice": 9, "capacity": 4, "duration": 8},
        {"thisLevel": 2, "upgradeCostSoftCurrency": 95, "ticketPrice": 9, "capacity": 4, "duration": 8}]},
    {"uniqueID": "ST04", "displayName": "Ferris", "unlockAtLv": 3, "levels": [
        {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 8},
        {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 8,
         "levelTargetGemReward": 3}]},
    {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])";

// The saved level decides how a card starts: ST00 at 1 of 5 can be upgraded, ST04 at 2 of 2 is
// finished, and ST02 at 0 is offered but not bought. ST03 and PM00 have no entry at all, which is
// a different state from level 0. Experience 150 lies between the thresholds 100 and 300, which
// agrees with park level 2.
constexpr const char* kSave = R"({"isTutorialSuccess": true,
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 1},
        {"uniqueID": "ST01", "lv": 1}, {"uniqueID": "ST02", "lv": 0}, {"uniqueID": "ST04", "lv": 2}]},
    "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true}})";

// Starts the park on a small world of its own and drives the panel through the objects that the
// start-up builds. Tests set a balance, open the panel, tap cards and then read back the save, the
// card texts and the recorded level changes.
class UpgradePanelTest : public isle_test::ParkFixture {
protected:
    // The world and design files must be on disk before Launch, which starts the park from them.
    void SetUp() override {
        ParkFixture::SetUp();
        Write(root_ / "world" / "TestWorld.json", kLayout);
        Write(root_ / "design" / "database/structuresDatas.json", kStructures);
        // Level 3 starts at 300 experience, so the saved 150 leaves ST03 out of reach and its card
        // locked.
        Write(root_ / "design" / "database/experienceLevelDatas.json", R"([
            {"parkLevel": 1, "experienceNeeded": 0, "rewardVar1": "ST00", "rewardVar2": "PR00"},
            {"parkLevel": 2, "experienceNeeded": 100, "rewardVar1": "ST01", "rewardVar2": "ST02"},
            {"parkLevel": 3, "experienceNeeded": 300, "rewardVar1": "ST03", "rewardVar2": "ST04"}])");
        // This entry ties PM00 to the offer IAP_PM00. It is the id the repair test expects to be
        // asked for, in place of the ride's own.
        Write(root_ / "design" / "database/iapData.json", R"({"iapContents": [
            {"Use": true, "UID": "IAP_PM00", "LinkStructures": "PM00", "StructureReward": "PM00"}]})");
        Launch(kSave);
        RunSeconds(2.0f);  // past the panel prewarm
        // Subscribed after the launch and the prewarm, so level changes made while starting up are
        // not counted and upgrades_ is empty when a test begins.
        changed_ = StructuresData::onStructureLevelChanged.Subscribe([this](StructuresData* d) {
            upgrades_.push_back({d->uniqueID, engine::Time::timeAsDouble()});
        });
    }

    // Looked up anew on each call; it needs the launched UI, because the result of Find is used
    // without a null check.
    UpgradePanel* panel() {
        return engine::GameObject::Find("UI/UpgradePanel")->GetComponent<UpgradePanel>();
    }
    // Goes through the menu's own button, as a player would. A failed ASSERT leaves this helper
    // but not the test that called it, so the first failure reported here is the one to read.
    void Open() {
        ASSERT_TRUE(engine::GameObject::Find("UI/MainMenu/bottomWidget/upgradePanelButton")
                        ->GetComponent<engine::Button>()
                        ->Click());
        ASSERT_TRUE(panel()->uiPanel->IsShown());
    }
    // Cards are named after their ride's uid. A purchase or a level-up replaces cards, so look the
    // card up again afterwards instead of keeping the pointer. Gives null when the ride has no
    // card.
    UpgradeButton* Card(const std::string& uid) {
        engine::GameObject* go = engine::GameObject::Find("UI/UpgradePanel/Body/List/" + uid);
        return go ? go->GetComponent<UpgradeButton>() : nullptr;
    }
    // The card must exist, as nothing is checked for null here. The same object also carries the
    // RapidUpgrade that the hold tests press directly.
    engine::Button* CardButton(const std::string& uid) {
        return engine::GameObject::Find("UI/UpgradePanel/Body/List/" + uid + "/Button")
            ->GetComponent<engine::Button>();
    }
    // The path starts at the island, as in "Island1/ST02".
    Structures* Ride(const std::string& path) {
        return engine::GameObject::Find("WorldSpawn/TestWorld/" + path)->GetComponent<Structures>();
    }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
    // Gives -1 for a ride without a save entry, 0 for one that is offered but not bought, and 1 or
    // more for one that is built.
    int SavedLevel(const std::string& uid) {
        const auto* entry = save().data.inventorySaveStructures.GetStructureSaveData(uid);
        return entry ? entry->lv : -1;
    }
    // Writes the balance straight into the save data. A test that does this with the panel open
    // calls RefreshStructuresLevel before it reads what a card shows as affordable;
    // GiveMeSoftCurrency needs no such call.
    void SetCoins(float coins) { save().data.softCurrency = SuperBigFloat(coins); }
    void SetGems(float gems) { save().data.hardCurrency = SuperBigFloat(gems); }
    // Reads the children in sibling order, group headings and the prestige card included. Inactive
    // children count too: SecretAttractions is hidden and still appears.
    std::vector<std::string> ListOrder() {
        std::vector<std::string> names;
        for (engine::Transform* t :
             engine::GameObject::Find("UI/UpgradePanel/Body/List")->transform().children())
            names.push_back(t->gameObject()->name());
        return names;
    }

    engine::Subscription changed_;
    // The uid and engine time of each level change since SetUp, in the order they happened.
    std::vector<std::pair<std::string, double>> upgrades_;
};

}  // namespace

TEST_F(UpgradePanelTest, ListHoldsOneCardPerOfferedRideInItsGroup) {
    Open();
    // Piers and bridges with a single level get no card; cards follow unlockAtLv.
    EXPECT_EQ(ListOrder(),
              (std::vector<std::string>{"PrestigeCard", "CurrentAttractions", "ST00", "ST01", "ST04",
                                        "Attractions", "ST02", "ST03", "PM00", "SecretAttractions"}));
    // Ten children less three group headings and the prestige card leaves six ride cards.
    EXPECT_EQ(panel()->upgradeButtons.size(), 6u);
    EXPECT_EQ(panel()->GetPlaneUpgradeCard(), Card("ST00"));
    EXPECT_TRUE(engine::GameObject::Find("UI/UpgradePanel/Body/List/CurrentAttractions")->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("UI/UpgradePanel/Body/List/Attractions")->activeSelf());
    // No ride falls into this group here, so its heading is hidden while it keeps its place in the
    // list.
    EXPECT_FALSE(engine::GameObject::Find("UI/UpgradePanel/Body/List/SecretAttractions")->activeSelf());
    // Stays hidden until onPrestigeReady is raised, which the prestige test does by hand.
    EXPECT_FALSE(engine::GameObject::Find("UI/UpgradePanel/Body/List/PrestigeCard")->activeSelf());
}

// With 1000 coins every coin price shown here is covered, so a button that is off is off because
// of the card's style and not for lack of money.
TEST_F(UpgradePanelTest, EveryCardStyleShowsItsTexts) {
    SetCoins(1000);
    Open();
    // The first reward label is shared by the styles: it holds a gem amount, a description or a
    // hint, depending on the card.
    struct Case {
        const char* uid;
        const char* style;
        const char* reward;
        bool interactable;
    };
    // ST03 and PM00 both lack a save entry; what sets PM00 apart is its offer in iapData, so it
    // asks for repair instead of a park level. The "5" for ST00 is the gem reward waiting at its
    // level 3.
    const Case cases[] = {
        {"ST00", "upgrade", "5", true},
        {"ST04", "max", "", false},
        {"ST02", "buy", "Fly high", true},
        {"ST03", "locked", "You need park lv.3 to unlock this ride.", false},
        {"PM00", "repair", "You need to repair this ride.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        UpgradeButton* card = Card(c.uid);
        ASSERT_NE(card, nullptr);
        EXPECT_STREQ(card->StyleName(), c.style);
        EXPECT_EQ(Text(card->rewardText[0]), c.reward);
        EXPECT_EQ(card->upgradeButton->interactable, c.interactable);
    }

    UpgradeButton* up = Card("ST00");
    EXPECT_EQ(Text(up->levelTextShort[0]), "Lv.1");
    EXPECT_EQ(Text(up->upgradeCost[0]), "20");  // the next level's price
    EXPECT_EQ(Text(up->durationText), "10s");
    EXPECT_EQ(Text(up->durationTextAddition), "- 2s");  // the next level takes longer: still "- "
    // Additions are the next level minus the current one: price 3 - 2 gives "+ 1" and queue 8 - 6
    // gives "+ 2". Capacity is 4 on both levels, and a difference of zero leaves the text empty.
    EXPECT_EQ(Text(up->ticketPriceTextAddition), "+ 1");
    EXPECT_EQ(Text(up->capacityTextAddition), "");
    EXPECT_EQ(Text(up->queueTextAddition), "+ 2");
    // From level 1 the next level with a gem reward is 3, not the level being bought.
    EXPECT_EQ(Text(up->rewardAtLevelText), "Lv.3");
    EXPECT_FALSE(up->unloadGroup->activeSelf());
    EXPECT_TRUE(up->IsAffordableShown());

    UpgradeButton* max = Card("ST04");
    EXPECT_TRUE(max->maxUpgradeDisplay->activeSelf());
    EXPECT_FALSE(max->canUpgradeDisplay->activeSelf());
    EXPECT_FALSE(max->cannotUpgradeDisplay->activeSelf());
    // ST04's reward belongs to level 2, which it has already reached, so there is no milestone
    // left to show.
    EXPECT_FALSE(max->milestoneRewardGroup->activeSelf());
    EXPECT_EQ(max->expGainSlider->value, 0.0f);
    EXPECT_EQ(
        Text(max->durationTextAddition) + Text(max->ticketPriceTextAddition) + Text(max->rewardAtLevelText),
        "");

    UpgradeButton* locked = Card("ST03");
    EXPECT_EQ(Text(locked->txtLevelReq), "3+");
    // An unbuilt ride shows the price of its level 1, here 70, just as a built one shows the price
    // of the level after its own.
    EXPECT_EQ(Text(locked->upgradeCost[0]), "70");
    EXPECT_TRUE(locked->noRequirementDisplay->activeSelf());
    EXPECT_TRUE(locked->objsLockedDisplay[0]->activeSelf());
    EXPECT_FALSE(locked->objsSpecial[0]->activeSelf());
    UpgradeButton* repair = Card("PM00");
    // Locked and repair cards both have their main button off, so these two groups must swap: each
    // style shows its own and hides the other's.
    EXPECT_TRUE(repair->objsSpecial[0]->activeSelf());
    EXPECT_FALSE(repair->objsLockedDisplay[0]->activeSelf());
    UpgradeButton* buy = Card("ST02");
    EXPECT_EQ(Text(buy->upgradeCost[0]), "50");
    EXPECT_TRUE(buy->IsAffordableShown());
}

TEST_F(UpgradePanelTest, TapUpgradesPaysAndRefreshesTheCardOrDoesNothingWithoutTheMoney) {
    int menuRefreshes = 0;
    auto sub = UpgradePanel::onUpgrade.Subscribe([&] { ++menuRefreshes; });
    SetCoins(15);
    Open();
    ASSERT_FALSE(Card("ST00")->IsAffordableShown());
    // The click itself succeeds, because a card that is too dear keeps its button enabled; the
    // refusal comes later, when 15 coins fail to cover 20. Level and balance must both stay as
    // they were.
    ASSERT_TRUE(CardButton("ST00")->Click());  // 20 needed
    EXPECT_EQ(SavedLevel("ST00"), 1);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.softCurrency), 15);

    save().GiveMeSoftCurrency(SuperBigFloat(15));  // 30: the card follows the balance
    EXPECT_TRUE(Card("ST00")->IsAffordableShown());
    ASSERT_TRUE(CardButton("ST00")->Click());
    EXPECT_EQ(SavedLevel("ST00"), 2);
    // 30 - 20 leaves 10, and the card moves on to the price of level 3.
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.softCurrency), 10);
    EXPECT_EQ(Text(Card("ST00")->levelTextShort[0]), "Lv.2");
    EXPECT_EQ(Text(Card("ST00")->upgradeCost[0]), "30");
    // One event for two taps: the refused one raised none.
    EXPECT_EQ(menuRefreshes, 1);
    EXPECT_TRUE(Card("ST00")->isPlayParticle);
}

TEST_F(UpgradePanelTest, GemPricedCardShowsTheGemBalanceWhileItsHoldTestCountsCoins) {
    SetCoins(0);
    SetGems(10);
    Open();
    UpgradeButton* card = Card("ST01");
    ASSERT_STREQ(card->StyleName(), "upgrade");
    EXPECT_FALSE(card->objsSoftCurrencyIcon[0]->activeSelf());
    EXPECT_TRUE(card->objsHardCurrencyIcon[0]->activeSelf());
    EXPECT_TRUE(card->IsAffordableShown());  // 10 gems for 10
    EXPECT_FALSE(card->IsCanUpgrade());      // but no coins
    EXPECT_EQ(SavedLevel("ST01"), 1);

    SetCoins(1000);
    SetGems(0);
    // The setters above bypass the card, so it has to be refreshed before its affordable state is
    // read.
    panel()->RefreshStructuresLevel();
    EXPECT_FALSE(card->IsAffordableShown());
    EXPECT_TRUE(card->IsCanUpgrade());  // coins pass the test; the spend of gems fails
    EXPECT_EQ(SavedLevel("ST01"), 1);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.softCurrency), 1000);

    SetGems(10);
    // No refresh after SetGems: the tap goes by the balance at that moment, not by what the card
    // last showed. All 10 gems go and the coins stay untouched.
    ASSERT_TRUE(CardButton("ST01")->Click());
    EXPECT_EQ(SavedLevel("ST01"), 2);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.hardCurrency), 0);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.softCurrency), 1000);
}

TEST_F(UpgradePanelTest, HoldingUpgradesThreeTimesAboutATenthOfASecondApartThenStopsByItself) {
    // 90 coins pay for levels 2, 3 and 4 exactly; level 5 would cost another 50.
    SetCoins(20 + 30 + 40);  // three upgrades, not four
    Open();
    auto* rapid =
        engine::GameObject::Find("UI/UpgradePanel/Body/List/ST00/Button")->GetComponent<RapidUpgrade>();
    ASSERT_NE(rapid, nullptr);
    const double start = engine::Time::timeAsDouble();
    rapid->OnPointerDown();
    // A second leaves time for about ten steps, so stopping at three is the work of the empty
    // purse and not of the clock.
    RunSeconds(1.0f);
    ASSERT_EQ(upgrades_.size(), 3u);
    EXPECT_EQ(SavedLevel("ST00"), 4);
    for (size_t i = 0; i < upgrades_.size(); ++i) {
        EXPECT_EQ(upgrades_[i].first, "ST00");
        // The first upgrade comes with the press and the others near 0.1 and 0.2 s. The tolerance
        // of 0.04 s allows for steps landing on whole frames.
        EXPECT_NEAR(upgrades_[i].second - start, 0.1 * static_cast<double>(i), 0.04) << "upgrade " << i;
    }
    EXPECT_FALSE(rapid->IsRepeating());  // still held, but out of coins
    rapid->OnPointerUp();

    // A click on its own is a press and a release together: one upgrade each, also twice
    // in one frame; a click during a hold adds nothing.
    SetCoins(1000);
    // Cleared so that the counts below cover the clicks alone, without the three upgrades from the
    // hold.
    upgrades_.clear();
    ASSERT_TRUE(CardButton("ST00")->Click());
    EXPECT_EQ(upgrades_.size(), 1u);
    EXPECT_EQ(SavedLevel("ST00"), 5);
    EXPECT_FALSE(rapid->IsRepeating());
    // Level 5 is the last one, so the button is now disabled and Click reports false, unlike a tap
    // that merely lacks money.
    ASSERT_FALSE(CardButton("ST00")->Click()) << "the last level: nothing left to buy";
    EXPECT_EQ(upgrades_.size(), 1u);
}

TEST_F(UpgradePanelTest, FocusLossAndReleaseStopTheRepeatAndClicksDuringAHoldAddNothing) {
    SetCoins(10000);
    Open();
    auto* rapid =
        engine::GameObject::Find("UI/UpgradePanel/Body/List/ST00/Button")->GetComponent<RapidUpgrade>();
    rapid->OnPointerDown();
    RunSeconds(0.15f);  // at once and after 0.1 s
    // Click returns true, yet the count stays at two: the running hold swallows the click's own
    // upgrade.
    ASSERT_TRUE(CardButton("ST00")->Click());
    EXPECT_EQ(upgrades_.size(), 2u);
    // No pointer release is sent here, so the focus loss alone has to end the hold. ST00 is at
    // level 3 with plenty of coins, and a repeat that went on would reach level 5 in the next half
    // second.
    launcher_->engine().SendApplicationFocus(false);
    RunSeconds(0.5f);
    EXPECT_EQ(upgrades_.size(), 2u);
    EXPECT_FALSE(rapid->IsRepeating());

    // Press and release with no frame between them still buy one level, since the first upgrade
    // happens on the press itself. That brings ST00 to 4, and the click below to 5.
    rapid->OnPointerDown();
    rapid->OnPointerUp();
    RunSeconds(0.5f);
    EXPECT_EQ(upgrades_.size(), 3u);
    ASSERT_TRUE(CardButton("ST00")->Click());
    EXPECT_EQ(upgrades_.size(), 4u);
    EXPECT_EQ(SavedLevel("ST00"), 5);
    EXPECT_STREQ(Card("ST00")->StyleName(), "max");
    EXPECT_FALSE(CardButton("ST00")->Click());
}

TEST_F(UpgradePanelTest, AFreeRideIsBoughtForNothingAndItsNewCardSitsLastInTheCurrentGroup) {
    SetCoins(0);
    Ride("Island1/ST02")->isFreeStructure = true;
    Open();
    UpgradeButton* card = Card("ST02");
    // The flag on the ride replaces the 50 coins of level 1, and with a balance of zero the card
    // still counts as affordable.
    EXPECT_EQ(Text(card->upgradeCost[0]), "FREE");
    EXPECT_TRUE(card->IsAffordableShown());
    ASSERT_TRUE(CardButton("ST02")->Click());
    EXPECT_EQ(SavedLevel("ST02"), 1);
    EXPECT_FALSE(Ride("Island1/ST02")->IsLock());
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.softCurrency), 0);
    // Buying a ride closes the panel, which is why the test opens it again for the upgrade at the
    // end.
    EXPECT_FALSE(panel()->uiPanel->IsShown());
    RunSeconds(0.1f);  // the old card is gone at the end of the frame
    // ST02 unlocks at 2 and ST04 at 3, so sorting by unlockAtLv would put ST02 earlier. A newly
    // bought ride is appended to its group instead.
    EXPECT_EQ(ListOrder(),
              (std::vector<std::string>{"PrestigeCard", "CurrentAttractions", "ST00", "ST01", "ST04", "ST02",
                                        "Attractions", "ST03", "PM00", "SecretAttractions"}));
    EXPECT_STREQ(Card("ST02")->StyleName(), "upgrade");
    EXPECT_EQ(panel()->GroupOf(Card("ST02")), UpgradePanel::Group::currentAttractions);

    // Once built, its upgrades are paid.
    Open();
    // The tap goes through, but level 2 costs 60 and there are no coins, so the level stays at 1.
    // The free flag covers the purchase and not what follows.
    ASSERT_TRUE(CardButton("ST02")->Click());
    EXPECT_EQ(SavedLevel("ST02"), 1);
}

TEST_F(UpgradePanelTest, APricedPurchasePaysTheCurrentLevelAndLockedCardsCannotBuy) {
    SetCoins(200);
    Open();
    EXPECT_FALSE(CardButton("ST03")->Click());  // not offered yet
    // Calls the handler directly, past the disabled button, so the handler has to refuse on its
    // own as well. The -1 below shows that not even an entry at level 0 was made.
    Card("ST03")->OnClickUpgradeButton();
    EXPECT_EQ(SavedLevel("ST03"), -1);
    // The menu's earning rate hears of the purchase (a level change from none to 1), as it
    // does of a purchase from the sign.
    int levelChanges = 0;
    auto sub = UpgradePanel::onUpgrade.Subscribe([&] { ++levelChanges; });
    ASSERT_TRUE(CardButton("ST02")->Click());
    EXPECT_EQ(SavedLevel("ST02"), 1);
    // 200 - 50: a purchase pays the price of level 1, not the 60 of level 2.
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.softCurrency), 150);
    EXPECT_EQ(levelChanges, 1);
}

TEST_F(UpgradePanelTest, RepairAsksForTheLinkedOffer) {
    std::vector<std::string> asked;
    auto sub = UpgradeButton::onRepairTap.Subscribe([&](const std::string& uid) { asked.push_back(uid); });
    Open();
    // The repair button is a separate one inside the card, because the card's main button is
    // disabled in this style.
    ASSERT_TRUE(engine::GameObject::Find("UI/UpgradePanel/Body/List/PM00/Special/Repair")
                    ->GetComponent<engine::Button>()
                    ->Click());
    EXPECT_EQ(asked, std::vector<std::string>{"IAP_PM00"});
}

TEST_F(UpgradePanelTest, LevelUpRebuildsTheListAndTheHeaderFollowsTheExperience) {
    Open();
    // An entry at level 0 is what turns a locked ride into an offered one; the event below then
    // makes the panel rebuild its cards.
    save().AddAttaction("ST03", 0);
    ExperiencePanel::onLevelUpSuccess.Invoke(false);
    // No frame has run since the rebuild. The lookup by name must already give the new card and
    // not the one it replaces.
    EXPECT_STREQ(Card("ST03")->StyleName(), "buy");  // the new card, found by its name at once
    // Still six: the rebuild replaces cards and leaves no duplicates in the panel's list.
    EXPECT_EQ(panel()->upgradeButtons.size(), 6u);

    // The header shows what the event carries: level 3 although the save began at 2, and a slider
    // at 0.25 although the text alone would suggest a half.
    ExperiencePanel::onEXPChangedCalculated.Invoke(3, "150/300 EXP", 0.25f);
    EXPECT_EQ(Text(panel()->parkLevelText), "Theme Park Lv.3");
    EXPECT_EQ(Text(panel()->parkLevelExpText), "150/300 EXP");
    EXPECT_FLOAT_EQ(panel()->expGainSlider->value, 0.25f);
}

TEST_F(UpgradePanelTest, PrestigeCardComesToTheTopLockedUntilReadyAndAsksForConfirmation) {
    std::vector<float> prices;
    // The reward is the first amount and the price the last. Each request is collected, so the
    // final check also counts how often confirmation was asked for.
    auto sub =
        UpgradePanel::onShowConfirmPrestige.Subscribe([&](const SuperBigFloat& reward, const SuperBigFloat&,
                                                          const SuperBigFloat&, const SuperBigFloat& price) {
            EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(reward), 3);
            prices.push_back(SuperBigFloat::ToFloat(price));
        });
    Open();
    // With the flag false the card appears, but locked, and the message passed in becomes its
    // text.
    ExperiencePanel::onPrestigeReady.Invoke(SuperBigFloat(3), SuperBigFloat(), SuperBigFloat(), false,
                                            "Prestige unlocks at lv.10");
    EXPECT_EQ(ListOrder().front(), "PrestigeCard");
    EXPECT_TRUE(panel()->prestigeCard->activeSelf());
    EXPECT_TRUE(panel()->prestigeLockButton->activeSelf());
    EXPECT_EQ(Text(panel()->prestigeAtLevelText), "Prestige unlocks at lv.10");
    EXPECT_FALSE(panel()->prestigeButton->Click());

    // The same event with true lifts the lock.
    ExperiencePanel::onPrestigeReady.Invoke(SuperBigFloat(3), SuperBigFloat(), SuperBigFloat(), true, "");
    EXPECT_FALSE(panel()->prestigeLockButton->activeSelf());
    ASSERT_TRUE(panel()->prestigeButton->Click());
    // A single entry also proves that the click on the locked card asked for nothing. The price is
    // not one of the amounts passed in by the event.
    EXPECT_EQ(prices, std::vector<float>{1e6f});  // the first prestige's cost
}
