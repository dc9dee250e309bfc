// The skin view on the small park: opening it from the menu pauses the park, a ride's
// skins are bought with gems and put on, their effects change the ride, and the choice
// survives a restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/Boat.h"
#include "park/Skins.h"
#include "park/SkinsData.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "rewards/SkinsContent.h"
#include "rewards/SkinsPanel.h"
#include "rewards/SkinsSelect.h"
#include "tests/progression/ProgressionFixture.h"

namespace isle_test {
namespace {

// Object paths that the tests hand to lookups and clicks. The list path ends in a slash so that an
// entry's path is just that path, Content/ and the skin's ID.
const std::string kButton = "UI/MainMenu/bottomWidget/MoreButtons/skinsButton";
const std::string kList = "UI/SkinsPanel/Body/ListPanel/";
const std::string kRide = "WorldSpawn/TestWorld/Island0/ST00";
// Built from the button's path, so it has to stay below it: constants in one file are initialised
// from top to bottom.
const std::string kDot = kButton + "/decorationSmallNotification/Dot";

// Park level 3, 22 gems: enough for the three skins of level 3 and below, to the last gem.
std::string SkinsSave() {
    // The three purchases cost 12 + 5 + 5 = 22 gems, so changing a price in the skins table means
    // changing this amount too. The carousel stands at level 2, whose row has a ticket price of 3,
    // and ST02 is left out so that its marker appears as a locked ride.
    return R"({"isTutorialSuccess": true, "softCurrency": {"value": 500, "notation": 0},
        "hardCurrency": {"value": 22, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
            {"uniqueID": "ST01", "lv": 1}, {"uniqueID": "BR00", "lv": 1}]},
        "experience": {"currentExp": {"value": 250, "notation": 0}, "lv": 3, "isGetReward": true}})";
}

// Lays out the park and the design tables, then leaves each test to call Start with its save. The
// helpers look objects up by path on every call and keep no pointers, so they also work after a
// relaunch.
class SkinsView : public ProgressionFixture {
protected:
    // The base set-up comes first, then the layout and tables are written over it. Each test
    // starts the game only afterwards, so the game reads these files.
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The small park's own layout, whose visitors reach the carousel.
        Write(root_ / "world" / "TestWorld.json", kSmallParkLayout);
        // One row for each case the tests need. ST0000 has neither price nor unlock level and is
        // owned from the start; ST0001 to ST0003 each carry a different effect and are open at
        // park level 3; ST0005 opens at level 4; ST0004 and ST0006 stay locked until 9. ST0200
        // gives a second ride a single free skin.
        Design("database/structuresSkinsDatas.json", R"([
            {"uniqueID": "ST0000", "icon": "skins/ST0000", "displayName": "Classic",
             "description": "{[Effect_type]} The first{[Effect_Qty]}",
             "data": {"Target_Structure": "ST00", "Effect_Type": "None"}, "model": "ST00_00"},
            {"uniqueID": "ST0001", "icon": "skins/ST0001", "displayName": "Gold",
             "data": {"Target_Structure": "ST00", "Effect_Type": "TicketPrice", "Effect_Multiplier": 1.5,
                      "Unlock_At_Lv": 2, "Price": 12}, "model": "ST00_01"},
            {"uniqueID": "ST0002", "icon": "skins/ST0002", "displayName": "Jets",
             "data": {"Target_Structure": "ST00", "Effect_Type": "Capacity", "Effect_Qty": 2.7,
                      "Unlock_At_Lv": 3, "Price": 5}, "model": "ST00_02"},
            {"uniqueID": "ST0003", "icon": "skins/ST0003", "displayName": "Quick",
             "data": {"Target_Structure": "ST00", "Effect_Type": "Duration", "Effect_Qty": -3,
                      "Unlock_At_Lv": 3, "Price": 5}, "model": "ST00_03"},
            {"uniqueID": "ST0004", "icon": "skins/ST0004", "displayName": "Later",
             "data": {"Target_Structure": "ST00", "Effect_Type": "None", "Unlock_At_Lv": 9, "Price": 1},
             "model": "ST00_04"},
            {"uniqueID": "ST0005", "icon": "skins/ST0005", "displayName": "Next",
             "data": {"Target_Structure": "ST00", "Effect_Type": "None", "Unlock_At_Lv": 4, "Price": 50},
             "model": "ST00_05"},
            {"uniqueID": "ST0006", "icon": "skins/ST0006", "displayName": "Last",
             "data": {"Target_Structure": "ST00", "Effect_Type": "None", "Unlock_At_Lv": 9, "Price": 1},
             "model": "ST00_06"},
            {"uniqueID": "ST0200", "data": {"Target_Structure": "ST02", "Effect_Type": "None"},
             "model": "ST02_00"}])");
        // A ride's skinsDatas must name the IDs of the skins table. The swing opens at level 5,
        // above the save's park level of 3, which makes it the locked case. The raw text is closed
        // and reopened around the premium ride's levels, so the brackets on both sides have to
        // keep matching.
        Design("database/structuresDatas.json", R"([
            {"uniqueID": "PR00", "displayName": "Pier", "levels": [
                {"thisLevel": 1, "capacity": 4, "duration": 20, "queueCount": 6, "unloadTime": 0.5}]},
            {"uniqueID": "ST00", "displayName": "Carousel", "unlockAtLv": 1,
             "skinsDatas": ["ST0000", "ST0001", "ST0002", "ST0003", "ST0004", "ST0005", "ST0006"], "levels": [
                {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10, "queueCount": 6},
                {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10, "queueCount": 6}]},
            {"uniqueID": "ST01", "displayName": "Teacups",
             "levels": [{"thisLevel": 1, "ticketPrice": 2, "capacity": 4, "duration": 8}]},
            {"uniqueID": "ST02", "displayName": "Swing", "unlockAtLv": 5, "skinsDatas": ["ST0200"],
             "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
            {"uniqueID": "PM00", "displayName": "Sky Wheel", "levels": [)" +
                                                    PremiumRideLevels() + R"(]},
            {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])");
    }

    static SkinsPanel& Panel() { return *Object("UI/SkinsPanel")->GetComponent<SkinsPanel>(); }
    static Structures& Ride() { return *Object(kRide)->GetComponent<Structures>(); }
    // Reads the skin from the ride's model and not from the save, so a match shows that the model
    // itself was changed. A model without skin data gives an empty string.
    static std::string Worn() {
        const auto* data = Ride().skins->model->GetComponent<SkinsData>();
        return data && data->structuresSkinsData ? data->structuresSkinsData->uniqueID : "";
    }
    // Finds the marker by its ride's ID, passing over empty entries and markers without a ride.
    // The result is null when no marker stands for the ride, so callers check it first.
    static SkinsSelect* Marker(const std::string& uid) {
        for (const auto& m : Panel().skinsSelectors) {
            if (m && m->structures && m->structures->GetStructureData().uniqueID == uid) return m.get();
        }
        return nullptr;
    }
    // The entry is an object named after the skin, so the ride's list has to be open before this
    // is called.
    static std::string StateOf(const std::string& skin) {
        auto* entry = Object(kList + "Content/" + skin)->GetComponent<SkinsContent>();
        return SkinsContent::StateName(entry->GetState());
    }
    // Opens the view and lists the ride's skins, as the player's taps do.
    void ListRide(const std::string& uid) {
        // Presses the menu button only if the view is closed, so a test may call this with the
        // view already open, as after the back button.
        if (!SkinsPanel::IsSkinsSelecting()) {
            ASSERT_TRUE(Click(kButton));
        }
        SkinsSelect* marker = Marker(uid);
        ASSERT_NE(marker, nullptr) << uid;
        ASSERT_TRUE(marker->tapButton->Click());
        RunSeconds(0.1f);
    }
};

// Follows one ride through buying, wearing, closing and restarting. The rule it holds is that a
// skin's effect comes from owning it, not from wearing it, so the effects of several skins add up.
TEST_F(SkinsView, ListsBuysAndWearsASkinWhoseEffectsChangeTheRideAndSurviveARestart) {
    Start(SkinsSave());
    // The free skin is owned and worn from the start; the level's skins can be bought.
    EXPECT_EQ(Worn(), "ST0000");
    EXPECT_EQ(save().data.inventorySaveStructures.GetSkin("ST00"), "ST0000");
    EXPECT_TRUE(save().data.skinsInventory.IsBoughtSkin("ST0000"));
    // ST0003 unlocks at level 3, exactly the park's level, so the limit itself counts as reached.
    // Having a skin means that it is unlocked; buying it is recorded separately.
    EXPECT_TRUE(save().data.skinsInventory.IsHadSkin("ST0003"));
    EXPECT_FALSE(save().data.skinsInventory.IsHadSkin("ST0004"));
    const StructuresData& data = Ride().GetStructureData();
    // Taken before any purchase as the base for the later factors. Whatever else goes into the
    // price is already in it, so the checks depend on the skins alone.
    const float price = SuperBigFloat::ToFloat(data.TicketPrice());
    EXPECT_EQ(data.Capacity(), 4);
    EXPECT_FLOAT_EQ(data.Duration(), 10);

    ListRide("ST00");
    EXPECT_TRUE(Shown("UI/SkinsPanel/Body/ListPanel"));
    EXPECT_EQ(TextAt(kList + "structuresNameText"), "Carousel");
    EXPECT_EQ(StateOf("ST0000"), "inUse");
    EXPECT_EQ(StateOf("ST0001"), "readyToBuy");
    EXPECT_EQ(StateOf("ST0004"), "locked");
    // For a skin without an effect both placeholders vanish from the description, along with the
    // space after the first one.
    EXPECT_EQ(TextAt(kList + "Content/ST0000/desc"), "The first");
    // This row has no description of its own, so the text is made from the effect: a multiplier is
    // written with an x, a quantity with its sign.
    EXPECT_EQ(TextAt(kList + "Content/ST0001/desc"), "x1.5 Ticket Price");
    EXPECT_EQ(TextAt(kList + "Content/ST0002/desc"), "+3 Capacity");  // f0 rounds the text only
    EXPECT_EQ(TextAt(kList + "Content/ST0003/desc"), "-3.00 Duration");
    EXPECT_EQ(TextAt(kList + "Content/ST0004/lockedObj/Label"), "Park Lv.9");
    EXPECT_EQ(TextAt(kList + "Content/ST0001/readyToBuyObj/Text"), "12");
    EXPECT_TRUE(Shown(kList + "Content/ST0001/readyToBuyObj"));

    // A locked skin has no button to press; a wear before the purchase does nothing.
    EXPECT_FALSE(Click(kList + "Content/ST0004/readyToBuyObj"));
    EXPECT_FALSE(Click(kList + "Content/ST0001/readyToUseObj"));

    // One purchase and the state expected after it. The values are running totals, so a row
    // depends on all the rows above it.
    struct Case {
        const char* skin;
        float gemsLeft;
        float priceFactor;
        int capacity;
        float duration;
    };
    // Gems go 22 - 12 = 10, then 10 - 5 = 5, then 5 - 5 = 0. The capacity becomes 4 + 2 = 6 and
    // the duration 10 - 3 = 7, while the price factor of the first skin stays in force throughout.
    const Case cases[] = {
        {"ST0001", 10, 1.5f, 4, 10},
        {"ST0002", 5, 1.5f, 6, 10},  // 2.7 seats count as 2
        {"ST0003", 0, 1.5f, 6, 7},   // the last gems buy the last skin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(Click(kList + "Content/" + c.skin + "/readyToBuyObj"));
        EXPECT_FLOAT_EQ(Gems(), c.gemsLeft);
        // Buying does not put the skin on: it is only ready to use, yet the checks below already
        // expect its effect.
        EXPECT_EQ(StateOf(c.skin), "readyToUse");
        EXPECT_TRUE(save().data.skinsInventory.IsBoughtSkin(c.skin));
        EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(data.TicketPrice()), price * c.priceFactor);
        EXPECT_EQ(data.Capacity(), c.capacity);
        EXPECT_FLOAT_EQ(data.Duration(), c.duration);
    }
    // Short of gems: the other entries offer no purchase.
    EXPECT_FALSE(Shown(kList + "Content/ST0001/readyToBuyNotEnoughObj"));

    ASSERT_TRUE(Click(kList + "Content/ST0002/readyToUseObj"));
    EXPECT_EQ(StateOf("ST0002"), "inUse");
    // Only one skin is worn at a time, so the one worn before falls back to ready to use and stays
    // owned.
    EXPECT_EQ(StateOf("ST0000"), "readyToUse");
    EXPECT_EQ(Worn(), "ST0002");
    ASSERT_TRUE(Click(kList + "closeButton"));
    EXPECT_FALSE(SkinsPanel::IsSkinsSelecting());
    EXPECT_FALSE(Shown("UI/SkinsPanel/Body"));
    // Closing empties the marker list, so markers must be looked up again after the next opening.
    EXPECT_TRUE(Panel().skinsSelectors.empty());

    Relaunch();
    EXPECT_EQ(Worn(), "ST0002");
    // The ride is looked up anew after the restart instead of going through the earlier reference.
    const StructuresData& again = Ride().GetStructureData();
    EXPECT_EQ(again.Capacity(), 6);
    // The duration of 7 comes from ST0003 and the price below from ST0001, neither of which is
    // worn: ownership has to survive the restart as well as the choice.
    EXPECT_FLOAT_EQ(again.Duration(), 7);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(again.TicketPrice()), price * 1.5f);
    EXPECT_FLOAT_EQ(Gems(), 0);
    ListRide("ST00");
    EXPECT_EQ(StateOf("ST0002"), "inUse");
    EXPECT_EQ(StateOf("ST0001"), "readyToUse");
}

TEST_F(SkinsView, MarkersShowUnseenSkinsUntilTappedAndTheLevelOfALockedRide) {
    Start(SkinsSave());
    ASSERT_TRUE(Click(kButton));
    ASSERT_TRUE(Shown("UI/SkinsPanel/Body/MainPanel"));
    SkinsSelect* carousel = Marker("ST00");
    SkinsSelect* swing = Marker("ST02");
    // The swing gets a marker although the save does not contain it, so locked rides are shown in
    // the view too.
    ASSERT_TRUE(carousel && swing);
    EXPECT_TRUE(carousel->notificationObj->activeSelf());
    EXPECT_TRUE(carousel->unlockObj->activeSelf());
    EXPECT_FALSE(carousel->lockObj->activeSelf());
    EXPECT_TRUE(swing->lockObj->activeSelf());
    EXPECT_EQ(swing->unlockAtLv->text, "Lv.5");
    EXPECT_FALSE(swing->notificationObj->activeSelf());  // its one skin is owned, and seen

    // Checked to be above zero first, so that the zero after listing the ride proves a change.
    const int unseen = save().data.skinsInventory.GetUnseenCount();
    EXPECT_GT(unseen, 0);
    ListRide("ST00");
    // Listing the ride is enough to mark its skins as seen; nothing has to be bought.
    EXPECT_FALSE(carousel->notificationObj->activeSelf());
    EXPECT_EQ(save().data.skinsInventory.GetUnseenCount(), 0);
    EXPECT_FALSE(Shown("UI/SkinsSelectors"));
    // Back: the markers return once the camera is back from the ride.
    ASSERT_TRUE(Click(kList + "backButton"));
    RunSeconds(3.0f);
    EXPECT_TRUE(Shown("UI/SkinsSelectors"));
    EXPECT_TRUE(Shown("UI/SkinsPanel/Body/MainPanel"));
    EXPECT_FALSE(Marker("ST00")->notificationObj->activeSelf());
    ASSERT_TRUE(Click("UI/SkinsPanel/Body/MainPanel/closeButton"));
    EXPECT_FALSE(SkinsPanel::IsSkinsSelecting());
}

// The dot follows unseen skins: it goes when the ride's list is opened and returns when a new
// level unlocks another skin.
TEST_F(SkinsView, ALevelUpThatUnlocksASkinBringsTheMenuDotBackUntilTheRideIsSeen) {
    Start(SkinsSave());
    EXPECT_TRUE(Shown(kDot));  // the skins of levels 2 and 3 are new
    ListRide("ST00");
    ASSERT_TRUE(Click(kList + "closeButton"));
    EXPECT_FALSE(Shown(kDot));

    // Level 4 unlocks the carousel's next skin.
    Structures::onEXPChanged.Invoke(60.0f, nullptr);
    // The level is taken the way a player does it, through the full level button and then the
    // panel, before the new skin is looked for.
    ASSERT_TRUE(Click("UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton"));
    ASSERT_TRUE(Click("UI/LevelUpPanel/Body/normalLevelUp"));
    RunSeconds(0.5f);
    EXPECT_TRUE(save().data.skinsInventory.IsHadSkin("ST0005"));
    EXPECT_FALSE(save().data.skinsInventory.IsHadSkin("ST0006"));
    EXPECT_TRUE(Shown(kDot));
    // Only ST0005 is counted, because the earlier visit to the list has already marked the skins
    // of levels 2 and 3 as seen.
    EXPECT_EQ(TextAt(kDot + "/Count"), "1");

    ASSERT_TRUE(Click(kButton));
    EXPECT_TRUE(Marker("ST00")->notificationObj->activeSelf());
    ListRide("ST00");
    EXPECT_EQ(StateOf("ST0005"), "readyToBuy");
    ASSERT_TRUE(Click(kList + "closeButton"));
    EXPECT_FALSE(Shown(kDot));
}

TEST_F(SkinsView, AListLongerThanTheViewScrollsAndEachRideStartsAtItsTop) {
    Start(SkinsSave());
    ListRide("ST00");
    engine::GameObject* content = Object(kList + "Content");
    auto* scroll = content->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content.get(), content);  // the entries scroll inside the view itself
    // One entry for each of the carousel's seven skins, the locked ones included; the swing's skin
    // is not among them.
    EXPECT_EQ(content->transform().children().size(), 7u);
    // The position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1.0f);

    scroll->verticalNormalizedPosition = 0.0f;  // the player scrolled to the last skin
    ASSERT_TRUE(Click(kList + "backButton"));
    RunSeconds(3.0f);
    ListRide("ST00");
    // The same scroll object is read after going back and listing again, so the 0 set above must
    // have been put back to 1.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1.0f);
}

TEST_F(SkinsView, TheParkStandsStillWhileTheViewIsOpenAndGoesOnAfter) {
    Start(SkinsSave());
    RunSeconds(60.0f);  // boats out, visitors walking and riding

    // Positions are compared by index, so every snapshot has to collect them in the same order:
    // root by root, visitors before boats.
    struct Snapshot {
        float coins = 0, exp = 0;
        std::vector<glm::vec3> movers;
    };
    auto take = [this] {
        Snapshot s;
        s.coins = Coins();
        s.exp = SuperBigFloat::ToFloat(save().data.experience.currentExp);
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
            for (Visitor* v : root->GetComponentsInChildren<Visitor>(true))
                s.movers.push_back(v->transform()->position());
            for (Boat* b : root->GetComponentsInChildren<Boat>(true))
                s.movers.push_back(b->transform()->position());
        }
        return s;
    };
    // Counts the pairs that lie more than 0.01 apart. The shorter list sets the limit, as visitors
    // or boats may have been added between two snapshots. The tests only ask whether the count is
    // zero.
    auto moved = [](const Snapshot& a, const Snapshot& b) {
        int n = 0;
        for (size_t i = 0; i < std::min(a.movers.size(), b.movers.size()); ++i)
            n += glm::distance(a.movers[i], b.movers[i]) > 0.01f;
        return n;
    };

    ASSERT_TRUE(Click(kButton));
    ASSERT_TRUE(SkinsPanel::IsSkinsSelecting());
    const Snapshot before = take();
    // With nothing to compare, the count of moved objects would be zero anyway and the standstill
    // check would prove nothing.
    ASSERT_FALSE(before.movers.empty());
    // Long enough to matter: the carousel's cycle takes 10 seconds and the teacups' 8, so rides in
    // motion would finish and pay within this time.
    RunSeconds(30.0f);
    const Snapshot during = take();
    EXPECT_EQ(moved(before, during), 0);
    EXPECT_FLOAT_EQ(during.coins, before.coins);  // no ride finishes a cycle
    EXPECT_FLOAT_EQ(during.exp, before.exp);      // no passive experience

    ASSERT_TRUE(Click("UI/SkinsPanel/Body/MainPanel/closeButton"));
    // The same 30 seconds with the view closed do bring movement, coins and experience, which
    // shows that the wait above was long enough to notice them.
    RunSeconds(30.0f);
    const Snapshot after = take();
    EXPECT_GT(moved(during, after), 0);
    EXPECT_GT(after.coins, during.coins);
    EXPECT_GT(after.exp, during.exp);
}

}  // namespace
}  // namespace isle_test
