// The funnel events of the running game: the tutorial's eight steps, the park level-ups with
// the time since the previous one, the rides' levels and unlocks, and the connection that
// every start and every resume makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/DesignData.h"
#include "data/IAPContentData.h"
#include "data/StructuresData.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "park/Structures.h"
#include "progression/QuestPanel.h"
#include "save/PlayerSave.h"
#include "store/AdMediationController.h"
#include "store/IAPPanel.h"
#include "tests/analytics/RecordingAnalytics.h"
#include "tests/park/ParkFixture.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/DebugPanel.h"
#include "ui/TutorialManager.h"

namespace isle_test {
namespace {

using Sent = RecordingFunnel::Sent;

// Requires at least one digit and nothing else, so a sign, a decimal point or an empty value
// fails: "6" passes, "6.2" does not.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class TutorialFunnelTest : public ParkFixture {
protected:
    // Built with the fixture object, before SetUp runs, and destroyed after TearDown, so the
    // services are in place for the whole run of the game. Each test gets a new fixture and so
    // starts with empty records.
    RecordingAnalytics analytics_;
};

TEST_F(TutorialFunnelTest, TheEightStepsAreSentInOrderWithThePlayTimeOfThisStart) {
    Launch("");
    RunSeconds(3.0f);
    auto* t = engine::GameObject::Find("Tutorial")->GetComponent<TutorialManager>();
    auto step = [this] { RunSeconds(0.1f); };
    ASSERT_TRUE(t->welcome_ok_button->Click());
    step();
    Structures::onPurchaseSuccess.Invoke();  // the first ride
    RunSeconds(2.6f);
    Structures::onPurchaseSuccess.Invoke();  // the pier
    step();
    ASSERT_TRUE(t->themeParkReady_ok_button->Click());
    step();
    auto* ride = engine::GameObject::Find("WorldSpawn/TestWorld/Island0/ST00")->GetComponent<Structures>();
    ride->onAction.Invoke();
    step();
    ride->onReleaseVisitor.Invoke();
    step();
    // Six are due by now: two buttons, two purchases, the visitor's entry and exit. Counting
    // before the last two steps shows a step sent twice or too early.
    EXPECT_EQ(analytics_.funnel.Names("tutorial_funnel_").size(), 6u) << "one event per finished step";
    ASSERT_TRUE(t->UpgradePanel_button->Click());
    step();
    StructuresData* data = DesignData::database().GetStructuresData("ST00");
    // The level change is only announced; this loop itself upgrades nothing. Five announcements
    // finish the last step, yet the count of eight below demands a single event for them.
    for (int i = 0; i < 5; ++i) StructuresData::onStructureLevelChanged.Invoke(data);
    step();
    ASSERT_FALSE(TutorialManager::inTutorial.get());

    const std::vector<Sent> steps = analytics_.funnel.Starting("tutorial_funnel_");
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(analytics_.funnel.Names("tutorial_funnel_"),
              (std::vector<std::string>{
                  "tutorial_funnel_01_Welcome", "tutorial_funnel_02_BuildStructure",
                  "tutorial_funnel_03_BuildPier", "tutorial_funnel_04_ThemeParkReady",
                  "tutorial_funnel_05_VisitorEnterStructure", "tutorial_funnel_06_VisitorExitStructure",
                  "tutorial_funnel_07_OpenUpgradePanel", "tutorial_funnel_08_Upgrade"}));
    // Whole seconds since this start, growing with the steps.
    EXPECT_EQ(steps.front().value, "3");
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(IsWholeNumber(steps[i].value)) << steps[i].value;
        if (i > 0) {
            // Compared as numbers, since as text "10" would sort before "9". Equal values are
            // allowed because steps a tenth of a second apart can fall in the same whole second.
            EXPECT_LE(std::stoi(steps[i - 1].value), std::stoi(steps[i].value));
        }
    }
    // Counting only the RunSeconds calls, the last step is raised at about 6.2 seconds and the
    // total read at about 6.3, so both give 6. A longer wait before this line could carry the
    // total into the next second and break the match.
    EXPECT_EQ(steps.back().value, save().GetTotalPlayTime());
}

// Eight park levels; a returning player at level 5 with its reward collected.
class ParkLevelFunnelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        std::string levels = "[";
        // Level n needs (n - 1) * 100 experience: 0 for level 1, 400 for level 5, 700 for level 8.
        // The separator goes before every entry but the first, which keeps the array valid JSON.
        for (int lv = 1; lv <= 8; ++lv) {
            levels += (lv > 1 ? ", " : "") + std::string(R"({"parkLevel": )") + std::to_string(lv) +
                      R"(, "experienceNeeded": )" + std::to_string((lv - 1) * 100) + "}";
        }
        Design("database/experienceLevelDatas.json", levels + "]");
    }
    static std::string LevelFiveSave() {
        return R"({"isTutorialSuccess": true,
            "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 1}]},
            "experience": {"currentExp": {"value": 400, "notation": 0}, "lv": 5, "isGetReward": true}})";
    }
    // The rides earn what the bar misses; the player opens the level-up panel and levels up.
    void LevelUp() {
        // Levels stand 100 apart in the table, so from the save's 400 this reaches the 500 of
        // level 6. An ASSERT that fails in this helper leaves only the helper, so a caller must
        // check the level itself before relying on it.
        Structures::onEXPChanged.Invoke(100, nullptr);
        ASSERT_TRUE(Click("UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton"));
        ASSERT_TRUE(Click("UI/LevelUpPanel/Body/normalLevelUp"));
    }
    RecordingAnalytics analytics_;
};

TEST_F(ParkLevelFunnelTest, ALevelUpSendsItsLevelAndThenTheTimeSinceThePreviousLevelUp) {
    Start(LevelFiveSave());
    LevelUp();  // to 6: no earlier level-up is stored
    ASSERT_EQ(save().data.experience.lv, 6);
    engine::Clock::Skip(120);
    analytics_.funnel.sent.clear();
    LevelUp();  // to 7, two minutes later
    ASSERT_EQ(save().data.experience.lv, 7);

    const std::vector<Sent> level = analytics_.funnel.Starting("parklevel_");
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0], (Sent{"parklevel_funnel_7", save().GetTotalPlayTime()}));
    // The time is measured from the stamp of the previous level-up. Were the new stamp written
    // before sending, this would read 0 instead of 120.
    EXPECT_EQ(level[1], (Sent{"parklevel_timedelta_7", "120"}));
    // Stamped anew after the events went out.
    EXPECT_EQ(save().GetTimeParkLevelUp(), "0");
}

TEST_F(ParkLevelFunnelTest, TheFirstLevelUpOfASaveHasNoEarlierLevelUpToMeasureFrom) {
    Start(LevelFiveSave());
    analytics_.funnel.sent.clear();
    LevelUp();
    EXPECT_EQ(analytics_.funnel.Names("parklevel_"),
              (std::vector<std::string>{"parklevel_funnel_6", "parklevel_timedelta_6"}));
    // Without an earlier stamp the time event is still sent, with "0", rather than left out. at(0)
    // throws on an empty list, so a missing event fails the test.
    EXPECT_EQ(analytics_.funnel.Starting("parklevel_timedelta_").at(0).value, "0");
}

// The two events place the park level differently: a ride's new level has it in the name and the
// ride's own level as the value (1 upgraded to 2), while an unlock has it as the value, 5.
TEST_F(ParkLevelFunnelTest, ARidesNewLevelAndAnUnlockCarryTheParkLevel) {
    Start(LevelFiveSave());
    analytics_.funnel.sent.clear();
    StructuresData* ride = DesignData::database().GetStructuresData("ST00");
    ride->Upgrade();
    ride->Unlock();
    EXPECT_EQ(analytics_.funnel.Starting("parklevel_structurelevel_"),
              (std::vector<Sent>{{"parklevel_structurelevel_5_ST00", "2"}}));
    EXPECT_EQ(analytics_.funnel.Starting("structureunlock_"),
              (std::vector<Sent>{{"structureunlock_ST00", "5"}}));
}

TEST_F(ParkLevelFunnelTest, EveryResumeConnectsTheServiceAgain) {
    Start(LevelFiveSave());
    EXPECT_EQ(analytics_.funnel.connects, 1) << "the first activation connects";
    // The exact counts 2, 3 and 4 expose a missed connection as well as a doubled one.
    for (int resume = 1; resume <= 3; ++resume) {
        engine::Application::SetPaused(true);
        RunSeconds(0.5f);
        engine::Application::SetPaused(false);
        RunSeconds(0.5f);
        EXPECT_EQ(analytics_.funnel.connects, 1 + resume);
    }
    // Events still arrive after the reconnections, once each.
    analytics_.funnel.sent.clear();
    DesignData::database().GetStructuresData("ST00")->Unlock();
    EXPECT_EQ(analytics_.funnel.Names(), std::vector<std::string>{"structureunlock_ST00"});
}

TEST_F(ParkLevelFunnelTest, AServiceInstalledWhileTheGameRunsIsConnectedBeforeItsFirstEvent) {
    Start(LevelFiveSave());
    RecordingFunnel later;
    platform::FunnelService::Install(&later);
    DesignData::database().GetStructuresData("ST00")->Unlock();
    // The first fake goes back before the checks because `later` is a local: the game lives on
    // until TearDown, and the service must not point at an object that has left scope.
    platform::FunnelService::Install(&analytics_.funnel);
    EXPECT_EQ(later.connects, 1);
    EXPECT_EQ(later.Names(), std::vector<std::string>{"structureunlock_ST00"});
}

TEST_F(ParkLevelFunnelTest, ControllersThatAreGoneHearNoMoreGameEvents) {
    Start(LevelFiveSave());
    engine::Destroy(engine::GameObject::Find("Analytics"));
    RunSeconds(0.1f);
    ASSERT_EQ(engine::GameObject::Find("Analytics"), nullptr);
    // Cleared once the object is gone, so that nothing sent during its removal is counted. The
    // connections are a running number and are compared with a snapshot instead.
    analytics_.funnel.sent.clear();
    analytics_.social.calls.clear();
    const int connects = analytics_.funnel.connects;
    DesignData::database().GetStructuresData("ST00")->Unlock();
    LevelUp();
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    AdMediationController::onRewardedVideoWatched.Invoke();
    IAPPanel::onIAPBoughtSuccess.Invoke(IAPContentData{});
    EXPECT_TRUE(analytics_.funnel.sent.empty());
    EXPECT_EQ(analytics_.funnel.connects, connects);
    EXPECT_TRUE(analytics_.social.calls.empty());
    // This list is not cleared above, so it must have stayed empty since the start of the test.
    EXPECT_TRUE(analytics_.attribution.events.empty());
}

// A coin quest in hand and a tutorial-group quest to come, on a park without its pier (no
// income of its own).
class QuestFunnelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The shared start of both quests' data objects. It ends after a comma with the object
        // still open; each entry below adds its own group, type and parameters and closes it.
        const std::string data =
            R"("data": {"Difficulty": 1, "StartExp": 0, "EndExp": 0, "Reward": "Gem", "Reward_Qty": 2, )";
        Design(
            "database/questData.json",
            R"([{"uniqueID": "QD01", "displayName": "QD01", "description": "Collect {[Parameter1]} coins", )" +
                data + R"("Group": "Daily", "Type": "coin_Collect", "Parameter1": "10", "Parameter2": ""}},
                  {"uniqueID": "QT01", "displayName": "QT01", "description": "Tap {[Parameter1]}", )" +
                data +
                R"("Group": "Tutorial", "Type": "emoji_Click", "Parameter1": "2", "Parameter2": ""}}])");
        Design("database/questSequence.json", R"({"difficultSeq": [1]})");
    }
    RecordingAnalytics analytics_;
};

TEST_F(QuestFunnelTest, AQuestsCompletionIsSentAsAMainOrADynamicQuestWithTheParkLevel) {
    Start(R"({"isTutorialSuccess": true,
        "inventorySaveStructures": {"data": [{"uniqueID": "ST00", "lv": 1}]},
        "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true}})");
    ASSERT_EQ(save().data.questInventory.currentQuest.uid, "QD01");
    analytics_.funnel.sent.clear();
    save().GiveMeSoftCurrency(SuperBigFloat(12));
    save().GiveMeSoftCurrency(SuperBigFloat(12));  // past the target: no second completion
    EXPECT_EQ(analytics_.funnel.sent, (std::vector<Sent>{{"dynamicquestcompletion_QD01", "2"}}));

    auto* panel = engine::GameObject::Find("UI/QuestPanel")->GetComponent<QuestPanel>();
    // Puts the second quest in hand directly instead of waiting for the sequence to offer it. The
    // records are cleared after the refresh, so only the completion is compared: QD01 of group
    // Daily counts as dynamic, QT01 of group Tutorial as main.
    save().data.questInventory.NewQuest(*panel->GetQuestData("QT01"));
    panel->Refresh();
    analytics_.funnel.sent.clear();
    DebugPanel::onCheatQuest.Invoke();
    EXPECT_EQ(analytics_.funnel.sent, (std::vector<Sent>{{"mainquestfunnel_QT01", "2"}}));
}

// The keys are settings of the installation.
class AnalyticsKeysTest : public ParkFixture {
protected:
    // The variables are set before the base fixture's SetUp, so they are in place for whatever
    // reads them from then on. The last argument, 1, replaces a value the environment may already
    // hold.
    void SetUp() override {
        ::setenv("ISLEOPOLIS_FUNNEL_KEY", "FUNNELKEY0123456789ABCDEFGHIJKLM", 1);
        ::setenv("ISLEOPOLIS_STORE_APP_ID", "com.example.isleopolis", 1);
        ::setenv("ISLEOPOLIS_PURCHASE_KEY", "PurchaseKey0123456789a", 1);
        ParkFixture::SetUp();
    }
    void TearDown() override {
        ParkFixture::TearDown();
        // Removed after the base's TearDown, because later tests in the same process would
        // otherwise inherit them.
        for (const char* name :
             {"ISLEOPOLIS_FUNNEL_KEY", "ISLEOPOLIS_STORE_APP_ID", "ISLEOPOLIS_PURCHASE_KEY"})
            ::unsetenv(name);
    }
    engine::LogCapture log_;
    RecordingAnalytics analytics_;
};

TEST_F(AnalyticsKeysTest, TheServicesGetTheKeysFromTheSettingsAndTheLogNeverShowsThem) {
    Launch(kReturningSave);
    RunSeconds(2.0f);
    // The loop below passes on an empty list, so this check is what proves that a key was handed
    // over at all.
    ASSERT_FALSE(analytics_.funnel.keys.empty());
    for (const std::string& key : analytics_.funnel.keys) EXPECT_EQ(key, "FUNNELKEY0123456789ABCDEFGHIJKLM");
    // The whole list is compared, so the order counts too: key, app id, then init, each once.
    EXPECT_EQ(analytics_.attribution.calls,
              (std::vector<std::string>{"key PurchaseKey0123456789a", "appId com.example.isleopolis",
                                        "init PurchaseKey0123456789a PurchaseAttributionController"}));
    // Only the beginnings of the keys are searched for, so a shortened key in the log is found
    // too.
    EXPECT_FALSE(log_.AnyContains("FUNNELKEY"));
    EXPECT_FALSE(log_.AnyContains("PurchaseKey"));
}

}  // namespace
}  // namespace isle_test
