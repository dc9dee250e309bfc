// The task list on the small park at park level 3 (four ride records, one upgrade): one
// entry per task of the "Achievement" group, the rank above the last collected one, the
// value read from the save, and claims that pay each rank once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/ExperiencePanel.h"
#include "progression/TaskContent.h"
#include "progression/TaskPanel.h"
#include "save/PlayerSave.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/UI_Panel.h"

using isle_test::ProgressionFixture;

namespace {

// The list names each entry object after its task's unique id, so this prefix plus an id, plus a
// child such as "/ReadyButton", is the full path to one part of one entry.
const std::string kList = "UI/TaskPanel/Body/List/";

// A daily group first (the panel lists the achievements only); AC0001's last row comes
// after the other tasks; AC0099 is a task the game has no kind for.
constexpr const char* kTasks = R"({"tasksDatas": [
    {"taskGroup": "Daily", "data": [
        {"uniqueID": "DA0001", "description": "Daily {[Quantity]}", "rank": 1, "quantity": 1}]},
    {"taskGroup": "Achievement", "data": [
        {"uniqueID": "AC0001", "description": "Own {[Quantity]} attractions", "rank": 1, "quantity": 2,
         "coinQuantity": 100, "gemQuantity": 5},
        {"uniqueID": "AC0001", "description": "Own {[Quantity]} attractions", "rank": 2, "quantity": 4,
         "coinQuantity": 500, "gemQuantity": 5},
        {"uniqueID": "AC0001", "description": "Own {[Quantity]} attractions", "rank": 3, "quantity": 6,
         "coinQuantity": 1600, "gemQuantity": 10},
        {"uniqueID": "AC0002", "description": "Reach park level {[Quantity]}", "rank": 1, "quantity": 3,
         "coinQuantity": 3000, "gemQuantity": 5},
        {"uniqueID": "AC0002", "description": "Reach park level {[Quantity]}", "rank": 2, "quantity": 4,
         "coinQuantity": 5000, "gemQuantity": 7},
        {"uniqueID": "AC0003", "description": "Upgrade attractions {[Quantity]} times", "rank": 1, "quantity": 2,
         "coinQuantity": 30, "gemQuantity": 1},
        {"uniqueID": "AC0003", "description": "Upgrade attractions {[Quantity]} times", "rank": 2, "quantity": 3,
         "coinQuantity": 60, "gemQuantity": 2},
        {"uniqueID": "AC0004", "description": "Collect {[Quantity]} coins", "rank": 1, "quantity": 1000,
         "coinQuantity": 100, "gemQuantity": 5},
        {"uniqueID": "AC0004", "description": "Collect {[Quantity]} coins", "rank": 2, "quantity": 10000,
         "coinQuantity": 1000, "gemQuantity": 5},
        {"uniqueID": "AC0099", "description": "Something {[Quantity]} times", "rank": 1, "quantity": 9},
        {"uniqueID": "AC0001", "description": "Own {[Quantity]} attractions", "rank": 4, "quantity": 8,
         "coinQuantity": 26000, "gemQuantity": 10}]}]})";

// LevelThreeSave with the ranks collected so far.
std::string SaveWithRanks(const std::string& taskFinish, float coins = 500) {
    // The ranks are spliced in before the last closing brace, which goes on closing the whole
    // save. The inserted text starts with a comma, so the base save must already hold at least one
    // field: {"a": 1} becomes {"a": 1, "taskSave": {"taskFinish": [...]}}.
    std::string save = isle_test::LevelThreeSave(coins);
    save.insert(save.rfind('}'), R"(, "taskSave": {"taskFinish": [)" + taskFinish + "]}");
    return save;
}

class Tasks : public ProgressionFixture {
protected:
    // The task table is put in place after the base set-up and before a test calls Start, so that
    // the panel is built from these rows.
    void SetUp() override {
        ProgressionFixture::SetUp();
        Design("database/taskData.json", kTasks);
    }

    static TaskPanel* Panel() { return engine::GameObject::Find("UI/TaskPanel")->GetComponent<TaskPanel>(); }
    // Looks the entry up by path on each call, so a test gets the object now in the list even
    // after a rebuild. It gives null when no entry has that id.
    static TaskContent* Entry(const std::string& uid) {
        engine::GameObject* go = Object(kList + uid);
        return go ? go->GetComponent<TaskContent>() : nullptr;
    }
    // State depends on what is visible, so tests open the panel before they ask for it. A failed
    // assertion here leaves only this helper; the test itself goes on and fails at its later
    // checks.
    static void Open() {
        engine::GameObject::Find("UI/TaskPanel")->GetComponent<UI_Panel>()->Show();
        ASSERT_TRUE(Shown("UI/TaskPanel/Body"));
    }
    static std::string Process(const std::string& uid) { return TextAt(kList + uid + "/ProcessText"); }
    // Which of the claim button, the greyed button and the finished mark shows.
    static std::string State(const std::string& uid) {
        // Each visible part adds its word and a space, and the last space is cut off at the end.
        // Two parts showing at once would give "ready max", so comparing with a single word also
        // proves that the other two are hidden.
        std::string state;
        if (Shown(kList + uid + "/ReadyButton")) state += "ready ";
        if (Shown(kList + uid + "/NotReadyButton")) state += "notReady ";
        if (Shown(kList + uid + "/MaxLevel")) state += "max ";
        return state.empty() ? "" : state.substr(0, state.size() - 1);
    }
    // Reads the record in the save and not what the entry shows. A task with no collected rank
    // gives 0.
    int SavedRank(const std::string& uid) { return save().data.taskSave.GetCurrentRank(uid); }
};

}  // namespace

TEST_F(Tasks, AFreshSaveListsEachAchievementAtItsFirstRankWithItsValueFromTheSave) {
    Start(isle_test::LevelThreeSave());
    Open();
    // The order is that of each id's first row in the table. The late rank 4 row of AC0001 must
    // not add a sixth name, and DA0001 must not appear at all.
    std::vector<std::string> names;
    for (engine::Transform* t : Object("UI/TaskPanel/Body/List")->transform().children())
        names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"AC0001", "AC0002", "AC0003", "AC0004", "AC0099"}));

    using Type = TaskContent::TaskType;
    // The expected maxLevel is the number of rows a task has, wherever they stand: AC0001 has
    // three together and one at the end, which makes 4. The fill is value over target and stops at
    // 1, so 4/2 fills the bar while the text still says 4/2. AC0099 has no reward fields in its
    // row and shows 0 for both.
    struct Case {
        const char* uid;
        Type type;
        int maxLevel;
        const char* name;
        const char* process;
        float fill;
        const char* state;
        const char* coins;
        const char* gems;
    } cases[] = {
        {"AC0001", Type::structuresCount, 4, "Own 2 attractions", "4/2", 1, "ready", "100", "5"},
        {"AC0002", Type::parkLevel, 2, "Reach park level 3", "3/3", 1, "ready", "3000", "5"},
        {"AC0003", Type::upgradeCount, 2, "Upgrade attractions 2 times", "1/2", 0.5f, "notReady", "30", "1"},
        {"AC0004", Type::coinCollect, 2, "Collect 1000 coins", "0/1000", 0, "notReady", "100", "5"},
        // The template's kind: the ride records.
        {"AC0099", Type::structuresCount, 1, "Something 9 times", "4/9", 4.0f / 9, "notReady", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        TaskContent* entry = Entry(c.uid);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->data.rank, 1);
        EXPECT_EQ(entry->SavedRank(), 0);
        EXPECT_EQ(entry->taskType, c.type);
        EXPECT_EQ(entry->maxLevel, c.maxLevel);
        EXPECT_EQ(TextAt(kList + c.uid + "/Name"), c.name);
        EXPECT_EQ(Process(c.uid), c.process);
        EXPECT_FLOAT_EQ(entry->taskProcessFill->fillAmount, c.fill);
        EXPECT_EQ(State(c.uid), c.state);
        // Both buttons carry the reward texts, also the one that is hidden at the moment, so both
        // are checked in either state.
        for (const char* button : {"/ReadyButton", "/NotReadyButton"}) {
            EXPECT_EQ(TextAt(kList + c.uid + button + "/CoinText"), c.coins);
            EXPECT_EQ(TextAt(kList + c.uid + button + "/GemText"), c.gems);
        }
    }
    // One record per distinct task, not one per row: the achievement group has eleven rows for
    // five ids.
    EXPECT_EQ(Panel()->taskMaxLevelDatas.size(), 5u);
}

TEST_F(Tasks, TheEntryShowsTheRankAboveTheLastCollectedAndRestsOnTheLastRankWhenAllAreCollected) {
    // AC0001 continues at rank 4, whose row stands apart from its other three, so the next rank
    // has to be found by id and rank and not by taking the neighbouring row.
    Start(SaveWithRanks(R"({"uid": "AC0001", "rank": 3}, {"uid": "AC0003", "rank": 2})"));
    Open();
    TaskContent* structures = Entry("AC0001");
    EXPECT_EQ(structures->data.rank, 4);
    EXPECT_EQ(TextAt(kList + "AC0001/Name"), "Own 8 attractions");
    EXPECT_EQ(Process("AC0001"), "4/8");
    EXPECT_EQ(State("AC0001"), "notReady");

    // Every rank collected: the task's last goal, finished, with nothing left to claim.
    TaskContent* upgrades = Entry("AC0003");
    // There is no rank 3 row to move on to, so the entry stays on rank 2. Only one upgrade of the
    // three is in the save, yet the task shows as finished: that follows from the collected rank,
    // not from the value.
    EXPECT_EQ(upgrades->data.rank, 2);
    EXPECT_EQ(TextAt(kList + "AC0003/Name"), "Upgrade attractions 3 times");
    EXPECT_EQ(State("AC0003"), "max");

    EXPECT_EQ(Entry("AC0002")->data.rank, 1);
    EXPECT_EQ(State("AC0002"), "ready");
}

TEST_F(Tasks, ARebuildReplacesTheEntriesAndListensOnce) {
    Start(isle_test::LevelThreeSave());
    Open();
    // Counted after the first build, so the comparison at the end shows whether a second build
    // leaves an extra listener on the coins.
    const size_t listeners = save().data.softCurrency.onChangeValue.Count();
    // Runs the panel's set-up a second time. Entries or rank counts added on top of the old ones
    // would give ten entries, or a maxLevel of 8 for AC0001.
    ExperiencePanel::onInitialize.Invoke();
    ASSERT_EQ(Panel()->taskContents.size(), 5u);
    EXPECT_EQ(Object("UI/TaskPanel/Body/List")->transform().children().size(), 5u);
    EXPECT_EQ(Panel()->taskMaxLevelDatas.size(), 5u);
    EXPECT_EQ(Entry("AC0001")->maxLevel, 4);
    EXPECT_EQ(State("AC0001"), "ready");
    EXPECT_EQ(save().data.softCurrency.onChangeValue.Count(), listeners);
}

TEST_F(Tasks, ValuesAreReadAfreshWhenRidesAndTheParkLevelChange) {
    // No pier: no visitors, so no ticket moves the coins and redraws the list by chance.
    Start(R"({"isTutorialSuccess": true, "softCurrency": {"value": 500, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "ST00", "lv": 1}, {"uniqueID": "ST01", "lv": 1},
            {"uniqueID": "BR00", "lv": 1}]},
        "experience": {"currentExp": {"value": 250, "notation": 0}, "lv": 3, "isGetReward": true}})");
    Open();
    // Three records at level 1 count as no upgrades. Raising ST00 to level 2 below makes it one.
    ASSERT_EQ(Process("AC0003"), "0/2");
    ASSERT_TRUE(Click("UI/MainMenu/bottomWidget/upgradePanelButton"));
    ASSERT_TRUE(Click("UI/UpgradePanel/Body/List/ST00/Button"));
    RunSeconds(1.0f / 30.0f);  // the frame of the tap
    EXPECT_EQ(Process("AC0003"), "1/2");

    auto* experience = engine::GameObject::Find("UI/LevelUpPanel")->GetComponent<ExperiencePanel>();
    // The park goes from level 3 to 4 while the entry still waits at rank 1, because nothing was
    // claimed. The value is not cut off at the target, hence 4/3.
    experience->OnCheatParkLevelUp();
    experience->OnNormalLevelUpButtonTap();
    EXPECT_EQ(Process("AC0002"), "4/3");
}

TEST_F(Tasks, TheCoinValueIsAWholeNumberUpTo1000AndShortAboveIt) {
    Start(isle_test::LevelThreeSave());
    // Exactly 1000 is still written out, and only a larger value gets the short form. The target
    // keeps its full form throughout, and it stays at 1000 because no rank is claimed between the
    // cases.
    struct Case {
        float collected;
        const char* process;
        const char* state;
    } cases[] = {{999.4f, "999/1000", "notReady"},
                 {1000, "1000/1000", "ready"},
                 {1500, "1.5K/1000", "ready"},
                 {2.5e6f, "2.5M/1000", "ready"}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        // Setting the counter directly redraws nothing, so the gain that follows is needed. Its
        // coin does not enter the value shown: 999.4 plus 1 would read 1000 and be ready, but the
        // case expects 999.
        save().data.coinCollect = SuperBigFloat(c.collected);
        save().GiveMeSoftCurrency(SuperBigFloat(1));  // a gain redraws the list
        EXPECT_EQ(Process("AC0004"), c.process);
        EXPECT_EQ(State("AC0004"), c.state);
    }
}

TEST_F(Tasks, AClaimRecordsTheRankPaysItsRewardAndMovesToTheNextRank) {
    Start(isle_test::LevelThreeSave(500));  // 12 gems
    Open();
    // Declared before the subscriptions whose callbacks write to them by reference, so they are
    // destroyed after those handles when the test ends.
    std::vector<std::pair<float, SuperBigFloat::MathType>> coinChanges, gemChanges;
    auto coinSub = save().data.softCurrency.onChangeValue.Subscribe(
        [&](SuperBigFloat&, const SuperBigFloat& amount, SuperBigFloat::MathType type) {
            coinChanges.emplace_back(SuperBigFloat::ToFloat(amount), type);
        });
    auto gemSub = save().data.hardCurrency.onChangeValue.Subscribe(
        [&](SuperBigFloat&, const SuperBigFloat& amount, SuperBigFloat::MathType type) {
            gemChanges.emplace_back(SuperBigFloat::ToFloat(amount), type);
        });
    int taps = 0;
    auto tapSub = Entry("AC0001")->onRewardTap.Subscribe([&] { ++taps; });

    ASSERT_TRUE(Click(kList + "AC0001/ReadyButton"));
    EXPECT_EQ(SavedRank("AC0001"), 1);
    EXPECT_FLOAT_EQ(Coins(), 600);
    EXPECT_FLOAT_EQ(Gems(), 17);
    using Math = SuperBigFloat::MathType;
    // One change per currency with the whole amount: a reward paid twice or in parts would add
    // more pairs, even if the final balance were right.
    EXPECT_EQ(coinChanges, (std::vector<std::pair<float, Math>>{{100, Math::plus}}));
    EXPECT_EQ(gemChanges, (std::vector<std::pair<float, Math>>{{5, Math::plus}}));
    EXPECT_EQ(taps, 1);
    // Four rides reach the next rank's target already.
    EXPECT_EQ(Entry("AC0001")->data.rank, 2);
    EXPECT_EQ(TextAt(kList + "AC0001/Name"), "Own 4 attractions");
    EXPECT_EQ(Process("AC0001"), "4/4");
    EXPECT_EQ(TextAt(kList + "AC0001/ReadyButton/CoinText"), "500");
    EXPECT_EQ(State("AC0001"), "ready");

    // The same path now claims rank 2: 600 + 500 coins and 17 + 5 gems. Rank 3 asks for six rides,
    // so four are no longer enough and the button turns grey.
    ASSERT_TRUE(Click(kList + "AC0001/ReadyButton"));
    EXPECT_EQ(SavedRank("AC0001"), 2);
    EXPECT_FLOAT_EQ(Coins(), 1100);
    EXPECT_FLOAT_EQ(Gems(), 22);
    EXPECT_EQ(Entry("AC0001")->data.rank, 3);
    EXPECT_EQ(Process("AC0001"), "4/6");
    EXPECT_EQ(State("AC0001"), "notReady");
    // The other entries are untouched.
    EXPECT_EQ(SavedRank("AC0002"), 0);
    EXPECT_EQ(State("AC0002"), "ready");
}

TEST_F(Tasks, TheLastRankPaysOnceAndThenShowsTheTaskFinished) {
    Start(isle_test::LevelThreeSave(500));
    Open();
    // Level 3 meets the first rank only. After this claim the entry asks for level 4, so it has to
    // wait for the level-up below.
    ASSERT_TRUE(Click(kList + "AC0002/ReadyButton"));  // rank 1: park level 3
    ASSERT_EQ(State("AC0002"), "notReady");
    auto* experience = engine::GameObject::Find("UI/LevelUpPanel")->GetComponent<ExperiencePanel>();
    experience->OnCheatParkLevelUp();
    experience->OnNormalLevelUpButtonTap();  // park level 4 pays 40 coins and 3 gems
    ASSERT_EQ(State("AC0002"), "ready");
    // Read after the level-up, so that its own coins and gems do not count towards what the claim
    // pays.
    const float coins = Coins(), gems = Gems();

    ASSERT_TRUE(Click(kList + "AC0002/ReadyButton"));
    EXPECT_EQ(SavedRank("AC0002"), 2);
    EXPECT_FLOAT_EQ(Coins(), coins + 5000);
    EXPECT_FLOAT_EQ(Gems(), gems + 7);
    TaskContent* entry = Entry("AC0002");
    EXPECT_EQ(entry->data.rank, 2);
    EXPECT_EQ(Process("AC0002"), "4/4");
    EXPECT_EQ(State("AC0002"), "max");

    // Nothing more to claim: not by the button, not by a call, not after the next redraw.
    EXPECT_FALSE(Click(kList + "AC0002/ReadyButton"));
    // Calls the handler directly, since the hidden button cannot be clicked: the handler itself
    // must refuse a task whose ranks are all collected.
    entry->OnGetRewardButtonTap();
    save().GiveMeSoftCurrency(SuperBigFloat(1));
    EXPECT_EQ(State("AC0002"), "max");
    // The 5000 of the claim plus the single coin given above to force a redraw; the refused
    // attempts add nothing.
    EXPECT_FLOAT_EQ(Coins(), coins + 5001);
    EXPECT_FLOAT_EQ(Gems(), gems + 7);
    EXPECT_EQ(SavedRank("AC0002"), 2);
}
