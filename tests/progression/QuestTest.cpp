// Quests on the small park, through the real start-up: the first quest of a returning
// player, the tutorial quests' experience windows, the draw by difficulty, every progress
// source, the claim and its reward, the quest delay (in play and while the game is closed),
// the tutorial holding quests back, and a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/DesignData.h"
#include "data/StructuresData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/World.h"
#include "progression/QuestCompletePanel.h"
#include "progression/QuestPanel.h"
#include "save/PlayerSave.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/DebugPanel.h"
#include "ui/TutorialManager.h"
#include "ui/UI_Panel.h"

namespace {

using QuestType = QuestData::Data::QuestType;

const std::string kPanel = "UI/QuestPanel/Body/";
const std::string kQuestButton = "UI/MainMenu/bottomWidget/MoreButtons/questButton";
const std::string kBadge = kQuestButton + "/questSmallNotification/Dot";

// One row of the quest table.
struct Q {
    std::string uid;
    std::string type = "emoji_Click";
    std::string group = "Daily";
    int difficulty = 1;
    float start = 0, end = 0;
    std::string target = "1000";
    std::string ride = "";  // none: any ride
    std::string reward = "Gem";
    int qty = 2;
    std::string description = "Do it {[Parameter1]} times at {[Parameter2]}";
};

std::string Table(const std::vector<Q>& quests) {
    std::string out = "[";
    for (const Q& q : quests) {
        if (out.size() > 1) out += ",";
        out += R"({"uniqueID": ")" + q.uid + R"(", "displayName": ")" + q.uid + R"(", "description": ")" +
               q.description + R"(", "data": {"Group": ")" + q.group + R"(", "Difficulty": )" +
               std::to_string(q.difficulty) + R"(, "StartExp": )" + std::to_string(q.start) +
               R"(, "EndExp": )" + std::to_string(q.end) + R"(, "Type": ")" + q.type +
               R"(", "Parameter1": ")" + q.target + R"(", "Parameter2": ")" + q.ride + R"(", "Reward": ")" +
               q.reward + R"(", "Reward_Qty": )" + std::to_string(q.qty) + "}}";
    }
    return out + "]";
}

// A returning player at 150 EXP with the pier (or none: no visitors, no income in the
// background) and the first two rides, with the quest state and any fields given.
std::string ParkSave(const std::string& quests = "", bool pier = true, const std::string& more = "") {
    std::string rides = R"({"uniqueID": "ST00", "lv": 2}, {"uniqueID": "ST01", "lv": 1})";
    if (pier) rides = R"({"uniqueID": "PR00", "lv": 1}, )" + rides;
    std::string text = R"({"isTutorialSuccess": true, "softCurrency": {"value": 100, "notation": 0},
        "inventorySaveStructures": {"data": [)" +
                       rides + R"(]},
        "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true})";
    if (!quests.empty()) text += R"(, "questInventory": )" + quests;
    if (!more.empty()) text += ", " + more;
    return text + "}";
}

// The save's quest state with `uid` in hand at `progress`.
std::string QuestState(const std::string& uid, float progress, const std::string& more = "") {
    const std::string entry = R"({"uid": ")" + uid + R"(", "progress": {"value": )" +
                              std::to_string(progress) + R"(, "notation": 0}})";
    return R"({"data": [)" + entry + R"(], "currentQuest": )" + entry + R"(, "lastQuest_UID": ")" + uid +
           "\"" + (more.empty() ? "" : ", " + more) + "}";
}

class QuestTest : public isle_test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Design("gamedata.json", R"({"isSpawnVisitor": true, "isSpawnBoat": true, "visitorSpeed": 1.5,
            "boatSpeed": 2, "structureConsumeCooldown": 0.5, "maxHourIdleEarn": 8, "idleMultiplier": 1})");
        // The pier charges a ticket, so that the park has an earning rate for coin rewards.
        Design("database/structuresDatas.json", R"([
            {"uniqueID": "PR00", "displayName": "Pier", "levels": [
                {"thisLevel": 1, "ticketPrice": 1, "capacity": 4, "duration": 20, "queueCount": 6,
                 "unloadTime": 0.5}]},
            {"uniqueID": "ST00", "displayName": "Carousel", "levels": [
                {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10},
                {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10},
                {"thisLevel": 3, "upgradeCostSoftCurrency": 30, "ticketPrice": 4, "capacity": 4, "duration": 10}]},
            {"uniqueID": "ST01", "displayName": "Teacups",
             "levels": [{"thisLevel": 1, "ticketPrice": 2, "capacity": 4, "duration": 8}]},
            {"uniqueID": "ST02", "displayName": "Swing", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
            {"uniqueID": "PM00", "displayName": "Sky Wheel", "levels": [{"thisLevel": 1, "capacity": 4}]},
            {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])");
        Sequence("[1]");
    }
    void TearDown() override {
        listening_.clear();
        ProgressionFixture::TearDown();
    }

    void Quests(const std::vector<Q>& quests) { Design("database/questData.json", Table(quests)); }
    void Sequence(const std::string& seq) {
        Design("database/questSequence.json", R"({"difficultSeq": )" + seq + "}");
    }

    void StartWith(const std::string& saveText) {
        Start(saveText);
        Listen();
    }
    // A restart drops every listener of the game's events: listen again after one.
    void Listen() {
        listening_.clear();
        listening_.push_back(
            QuestPanel::onQuestComplete.Subscribe([this](const std::string& t) { completed.push_back(t); }));
        listening_.push_back(
            QuestPanel::onMainQuestSuccess.Subscribe([this](const std::string& u) { main.push_back(u); }));
        listening_.push_back(QuestPanel::onDynamicQuestSuccess.Subscribe(
            [this](const std::string& u) { dynamic.push_back(u); }));
        listening_.push_back(QuestPanel::onSuccess.Subscribe([this] { ++claims; }));
        listening_.push_back(QuestPanel::onRewardSendPosition.Subscribe(
            [this](glm::vec3, const SuperBigFloat& amount, CurrencyType type, bool isDouble, int particles) {
                EXPECT_FALSE(isDouble);
                EXPECT_EQ(particles, 0);
                sent.push_back({type, SuperBigFloat::ToFloat(amount)});
            }));
    }

    static QuestPanel* Panel() { return Object("UI/QuestPanel")->GetComponent<QuestPanel>(); }
    static World* TheWorld() { return Object("WorldSpawn/TestWorld")->GetComponent<World>(); }
    static Structures* Ride(const std::string& path) {
        return Object("WorldSpawn/TestWorld/" + path)->GetComponent<Structures>();
    }
    QuestInventory& Inventory() { return save().data.questInventory; }
    std::string Current() { return Inventory().currentQuest.uid; }
    float Progress() { return SuperBigFloat::ToFloat(Inventory().currentQuest.progress); }
    // Puts a quest in hand, as an assignment does.
    void Give(const std::string& uid) {
        const QuestData* quest = Panel()->GetQuestData(uid);
        ASSERT_NE(quest, nullptr) << uid;
        Inventory().NewQuest(*quest);
        Panel()->Refresh();
    }
    // The faces of the claim button, whether the panel is open or not.
    static bool ClaimFaceShown() { return Object(kPanel + "Claim/claimAvailableObj")->activeSelf(); }
    static bool WaitingFaceShown() { return Object(kPanel + "Claim/claimNotAvailableObj")->activeSelf(); }
    static bool ClaimInteractable() {
        return Object(kPanel + "Claim")->GetComponent<engine::Button>()->interactable;
    }

    struct Sent {
        CurrencyType type;
        float amount;
    };
    std::vector<std::string> completed, main, dynamic;
    std::vector<Sent> sent;
    int claims = 0;
    std::vector<engine::Subscription> listening_;
};

}  // namespace

TEST_F(QuestTest, AReturningPlayerGetsAQuestAtOnceAndTheMenuSaysSo) {
    Quests({{.uid = "QT01",
             .type = "visitor_Ride_Structure",
             .group = "Tutorial",
             .end = 1000,
             .target = "10",
             .ride = "ST00",
             .reward = "Gem",
             .qty = 5,
             .description = "Let {[Parameter1]} guests ride {[Parameter2]}."},
            {.uid = "QD01"}});
    StartWith(ParkSave("", false));
    EXPECT_EQ(Current(), "QT01");
    EXPECT_EQ(Inventory().lastQuest_UID, "QT01");
    ASSERT_EQ(Inventory().tutorialData.size(), 1u);
    EXPECT_EQ(Inventory().tutorialData[0].uid, "QT01");
    EXPECT_EQ(TextAt(kPanel + "Goal/questDescription"),
              "Let <color=#FFC623>10</color> guests ride <color=#FFC623>Carousel</color>.");
    EXPECT_EQ(TextAt(kPanel + "progressText"), "0/10");
    EXPECT_EQ(TextAt(kPanel + "Reward/rewardText"), "Quibbo Munni x5");
    EXPECT_EQ(Object(kPanel + "Reward/rewardImage")->GetComponent<engine::Image>()->sprite, "icons/gem");
    EXPECT_FALSE(ClaimFaceShown());
    EXPECT_TRUE(WaitingFaceShown());
    EXPECT_FALSE(ClaimInteractable());

    // The menu shows the quest button with its badge until the player has looked.
    EXPECT_TRUE(Shown(kQuestButton));
    EXPECT_TRUE(Shown(kBadge));
    ASSERT_TRUE(Click(kQuestButton));
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Inventory().isMainMenuNotificationSeen);
    EXPECT_FALSE(Shown(kBadge));
    ASSERT_TRUE(Click(kPanel + "Close"));
    EXPECT_FALSE(Shown(kBadge));
    // Seen while open: an advance then leaves the badge off.
    ASSERT_TRUE(Click(kQuestButton));
    Ride("Island0/ST00")->ReceiveTicketPrice(SuperBigFloat(3), nullptr);
    EXPECT_EQ(TextAt(kPanel + "progressText"), "1/10");
    ASSERT_TRUE(Click(kPanel + "Close"));
    EXPECT_FALSE(Shown(kBadge));
}

TEST_F(QuestTest, TheWalkGivesATutorialQuestOnlyInItsWindowAndNeverTwice) {
    // Tutorial quests have a difficulty the sequence never names, as in the shipped table.
    Quests(
        {{.uid = "QT01", .group = "Tutorial", .difficulty = 0, .start = 0, .end = 100},  // 150 EXP: past it
         {.uid = "QT02",
          .type = "chest_Open",
          .group = "Tutorial",
          .difficulty = 0,
          .start = 100,
          .end = 1000},
         {.uid = "QD01", .type = "structure_Full"},
         {.uid = "QD02", .type = "structure_Upgrade_General"}});
    StartWith(ParkSave("", false));
    EXPECT_EQ(Current(), "QT02");
    // Not completed, but assigned once: the walk passes it by from now on.
    for (int i = 0; i < 6; ++i) {
        Panel()->NewQuest();
        EXPECT_TRUE(Current() == "QD01" || Current() == "QD02") << Current();
    }
    ASSERT_EQ(Inventory().tutorialData.size(), 1u);
    EXPECT_EQ(Inventory().tutorialData[0].uid, "QT02");
}

TEST_F(QuestTest, AQuestInItsWindowOfThePreviousKindSendsTheChoiceToTheDraw) {
    Quests({{.uid = "QD00", .type = "emoji_Click", .difficulty = 9},
            {.uid = "QW01", .type = "emoji_Click", .difficulty = 9, .end = 1000},
            {.uid = "QW02", .type = "chest_Open", .difficulty = 9, .end = 1000},  // in its window too
            {.uid = "QR01", .type = "structure_Full", .difficulty = 1}});
    StartWith(ParkSave(QuestState("QD00", 0), false));
    EXPECT_EQ(Current(), "QD00");
    Panel()->NewQuest();
    EXPECT_EQ(Current(), "QR01");
    // Of another kind, the first quest in its window is taken.
    Panel()->NewQuest();
    EXPECT_EQ(Current(), "QW01");
}

TEST_F(QuestTest, TheDrawNeverRepeatsRedrawsThePreviousKindAndEveryDrawMovesTheSequenceOn) {
    // Fifty steps of difficulty 1, one of 2 and 45 of 3: the place in the sequence counts the draws.
    std::string seq = "[";
    for (int i = 0; i < 50; ++i) seq += "1,";
    seq += "2";
    for (int i = 0; i < 45; ++i) seq += ",3";
    Sequence(seq + "]");
    Quests({{.uid = "E1", .type = "emoji_Click"},
            {.uid = "E2", .type = "emoji_Click"},
            {.uid = "U1", .type = "structure_Upgrade_General"},
            {.uid = "C1", .type = "chest_Open", .difficulty = 2},
            {.uid = "E4", .type = "emoji_Click", .difficulty = 3},
            {.uid = "E5", .type = "emoji_Click", .difficulty = 3}});
    StartWith(ParkSave(QuestState("E1", 0), false));
    QuestPanel* panel = Panel();
    QuestInventory& q = Inventory();
    const QuestData& e1 = *panel->GetQuestData("E1");

    // The draw itself: never the previous quest; each call one step on, wrapping at the end.
    q.lastSequenceQuest = 94;
    for (int i = 0; i < 30; ++i) {
        const QuestData* drawn = panel->GetRandomDifficultQuest(1);
        ASSERT_NE(drawn, nullptr);
        EXPECT_NE(drawn->uniqueID, "E1");
        EXPECT_EQ(q.lastSequenceQuest, (95 + i) % 96);
    }
    q.lastQuest_UID = "C1";
    EXPECT_EQ(panel->GetRandomDifficultQuest(2), nullptr);  // none but the previous quest

    // After an emoji quest another emoji quest is drawn again, while another kind is there.
    int redraws = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        q.NewQuest(e1);
        q.lastSequenceQuest = 0;
        panel->NewQuest();
        EXPECT_EQ(Current(), "U1");
        EXPECT_GE(q.lastSequenceQuest, 1);
        redraws += q.lastSequenceQuest - 1;
    }
    EXPECT_GT(redraws, 0) << "no draw gave E2 first in twenty tries";

    // Only quests of the previous kind to draw from: 41 draws, the last one is kept.
    q.NewQuest(e1);
    q.lastSequenceQuest = 51;
    panel->NewQuest();
    EXPECT_TRUE(Current() == "E4" || Current() == "E5") << Current();
    EXPECT_EQ(q.lastSequenceQuest, 51 + 41);
}

TEST_F(QuestTest, EachKindOfQuestCountsItsOwnParkEvents) {
    Quests({{.uid = "UP", .type = "structure_Upgrade_General"},
            {.uid = "RG", .type = "visitor_Ride_General"},
            {.uid = "RS", .type = "visitor_Ride_Structure", .ride = "ST00"},
            {.uid = "CS", .type = "coin_Collect_Structure", .ride = "ST00"},
            {.uid = "CC", .type = "coin_Collect"},
            {.uid = "FU", .type = "structure_Full", .ride = "ST00"},
            {.uid = "EM", .type = "emoji_Click"},
            {.uid = "CH", .type = "chest_Open"},
            // Limited to a ride, it never hears the events that name none.
            {.uid = "EX", .type = "emoji_Click", .ride = "ST00"}});
    StartWith(ParkSave("", false));
    StructuresData* st00 = DesignData::database().GetStructuresData("ST00");
    ASSERT_NE(st00, nullptr);
    // Every park event once each, on every quest.
    const std::vector<std::function<void()>> events = {
        [&] { st00->Upgrade(); },
        [] { Ride("Island0/ST00")->ReceiveTicketPrice(SuperBigFloat(3), nullptr); },
        [] { Ride("Island1/ST01")->ReceiveTicketPrice(SuperBigFloat(2), nullptr); },
        [this] { save().GiveMeSoftCurrency(SuperBigFloat(5)); },
        [this] { save().GiveMeSoftCurrency(SuperBigFloat(7), true); },  // a reward: not told
        [this] { save().data.softCurrency.Spend(SuperBigFloat(4)); },
        [] { Structures::onFullCapacity.Invoke("ST00"); },
        [] { Structures::onFullCapacity.Invoke("ST01"); },
        [] { Tap::onEmojiTap.Invoke(nullptr); },
        [] { Panel()->OnChestBoxOpened(); },
    };
    const std::pair<const char*, float> cases[] = {
        {"UP", 1}, {"RG", 2}, {"RS", 1}, {"CS", 3}, {"CC", 3 + 2 + 5},
        {"FU", 1}, {"EM", 1}, {"CH", 1}, {"EX", 0},
    };
    for (const auto& [uid, expected] : cases) {
        SCOPED_TRACE(uid);
        Give(uid);
        for (const auto& event : events) event();
        EXPECT_EQ(Current(), uid);
        EXPECT_FLOAT_EQ(Progress(), expected);
    }
    // The ride-limited quest still redraws on an event of another ride.
    Give("RS");
    Object(kPanel + "progressText")->GetComponent<engine::Text>()->text = "stale";
    Ride("Island1/ST01")->ReceiveTicketPrice(SuperBigFloat(2), nullptr);
    EXPECT_EQ(TextAt(kPanel + "progressText"), "0/1000");
    EXPECT_TRUE(completed.empty());
}

TEST_F(QuestTest, VisitorsRidingTheParkAdvanceAQuestByOneEach) {
    Quests({{.uid = "QD01", .type = "visitor_Ride_General"}});
    StartWith(ParkSave());
    ASSERT_EQ(Current(), "QD01");
    const float before = Progress();
    int paid = 0;
    auto count = Structures::onReceiveTicketPrice.Subscribe(
        [&](const SuperBigFloat&, Structures*, Visitor*) { ++paid; });
    RunSeconds(90.0f);
    ASSERT_GT(paid, 4) << "nobody rode";
    EXPECT_FLOAT_EQ(Progress() - before, static_cast<float>(paid));
}

TEST_F(QuestTest, AQuestCompletesOnceAtItsTargetAndGoesNoFurther) {
    Quests({{.uid = "QD01",
             .type = "coin_Collect",
             .target = "10",
             .description = "Collect {[Parameter1]} coins"},
            {.uid = "QT01", .type = "emoji_Click", .group = "Tutorial", .difficulty = 5, .target = "2"}});
    StartWith(ParkSave("", false));
    ASSERT_EQ(Current(), "QD01");
    auto* banner = Object("UI/QuestCompletePanel")->GetComponent<QuestCompletePanel>();
    EXPECT_FALSE(banner->IsShown());
    Inventory().isMainMenuNotificationSeen = true;
    save().GiveMeSoftCurrency(SuperBigFloat(7));
    EXPECT_FLOAT_EQ(Progress(), 7);
    EXPECT_TRUE(completed.empty());
    save().GiveMeSoftCurrency(SuperBigFloat(7));
    EXPECT_FLOAT_EQ(Progress(), 10);  // clamped to the target
    save().GiveMeSoftCurrency(SuperBigFloat(7));
    EXPECT_FLOAT_EQ(Progress(), 10);
    EXPECT_EQ(completed, std::vector<std::string>{"Collect <color=#FFC623>10</color> coins"});
    EXPECT_EQ(dynamic, std::vector<std::string>{"QD01"});
    EXPECT_TRUE(main.empty());
    EXPECT_EQ(TextAt(kPanel + "progressText"), "10/10");
    EXPECT_TRUE(ClaimFaceShown());
    EXPECT_TRUE(ClaimInteractable());
    EXPECT_FALSE(Inventory().isMainMenuNotificationSeen);
    EXPECT_TRUE(Shown(kBadge));

    // The banner tells it for a few seconds.
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(TextAt("UI/QuestCompletePanel/showObj/progressText"), completed[0]);
    RunSeconds(2.0f);
    EXPECT_TRUE(banner->IsShown());
    RunSeconds(1.5f);
    EXPECT_FALSE(banner->IsShown());

    // A tutorial quest reports as a main quest; the cheat completes it the same way.
    Give("QT01");
    DebugPanel::onCheatQuest.Invoke();
    EXPECT_FLOAT_EQ(Progress(), 2);
    EXPECT_EQ(main, std::vector<std::string>{"QT01"});
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_TRUE(ClaimFaceShown());
}

TEST_F(QuestTest, AClaimPaysItsRewardOnceAndOnlyForACompleteQuest) {
    Quests({{.uid = "CO", .reward = "Coin", .qty = 5},
            {.uid = "GE", .reward = "Gem", .qty = 4},
            {.uid = "LB", .reward = "LootBox", .qty = 3},
            {.uid = "PR", .reward = "Prestige", .qty = 3},
            {.uid = "HE", .reward = "Heart", .qty = 3},
            {.uid = "NX", .type = "chest_Open"}});
    StartWith(ParkSave());
    QuestPanel* panel = Panel();
    ASSERT_TRUE(Click(kQuestButton));
    const float rate = SuperBigFloat::ToFloat(TheWorld()->GetIdleEarning(true));
    ASSERT_GT(rate, 0);
    struct Case {
        const char* uid;
        float coins, gems;
        std::string text;
    };
    const Case cases[] = {
        {"CO", rate * 5, 0, TheWorld()->GetIdleEarning(true).Multiply(5.0f).ToString() + " Quibbo Coins"},
        {"GE", 0, 4, "Quibbo Munni x4"},
        {"LB", 0, 0, "Loot Box x3"},
        {"PR", 0, 0, "Silver Ticket x3"},
        {"HE", 0, 0, "Quibbo Coins x3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        Give(c.uid);
        EXPECT_EQ(TextAt(kPanel + "Reward/rewardText"), c.text);
        const float coins = Coins(), gems = Gems(),
                    prestige = SuperBigFloat::ToFloat(save().data.prestigeCurrency),
                    hearts = SuperBigFloat::ToFloat(save().data.heartCurrency);
        // Not complete: a tap that reaches the claim anyway pays nothing and keeps the quest.
        panel->OnClaimTap();
        EXPECT_EQ(Current(), c.uid);
        EXPECT_EQ(claims, 0);
        DebugPanel::onCheatQuest.Invoke();
        sent.clear();
        ASSERT_TRUE(Click(kPanel + "Claim"));
        panel->OnClaimTap();  // a second tap in the same frame
        EXPECT_EQ(claims, 1);
        claims = 0;
        EXPECT_NEAR(Coins() - coins, c.coins, 0.01f);
        EXPECT_FLOAT_EQ(Gems() - gems, c.gems);
        EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.prestigeCurrency), prestige);
        EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.heartCurrency), hearts);
        // The reward flies from the claim button to its counter: coins and gems only.
        if (c.coins > 0 || c.gems > 0) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, c.coins > 0 ? CurrencyType::soft : CurrencyType::hard);
            EXPECT_NEAR(sent[0].amount, c.coins + c.gems, 0.01f);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        // The next quest is in hand at once, not claimable.
        EXPECT_NE(Current(), c.uid);
        EXPECT_FALSE(Inventory().isCollectReward);
        EXPECT_FALSE(ClaimInteractable());
    }
}

TEST_F(QuestTest, AClaimWithoutASuccessorWaitsOutTheDelayThenBringsOne) {
    // After QD01 nothing can follow until the park reaches 151 EXP (passive experience
    // gives 1 every 10 seconds); the save still holds a delay of 20 seconds.
    Quests({{.uid = "QD01", .type = "chest_Open", .target = "1"},
            {.uid = "QT01",
             .type = "emoji_Click",
             .group = "Tutorial",
             .difficulty = 5,
             .start = 151,
             .end = 1000}});
    StartWith(ParkSave(QuestState("QD01", 1, R"("delayTimer": 20)"), false));
    ASSERT_EQ(Current(), "QD01");
    EXPECT_FALSE(Shown(kQuestButton));  // hidden while a delay is on
    const float gems = Gems();
    Panel()->uiPanel->Show();
    ASSERT_TRUE(Click(kPanel + "Claim"));
    EXPECT_FLOAT_EQ(Gems() - gems, 2);
    EXPECT_TRUE(Inventory().isCollectReward);
    EXPECT_EQ(Current(), "QD01");
    // Paid once: the claimed quest stays in view but cannot be claimed again.
    EXPECT_FALSE(ClaimInteractable());
    Panel()->OnClaimTap();
    EXPECT_FLOAT_EQ(Gems() - gems, 2);
    EXPECT_EQ(claims, 1);
    Panel()->uiPanel->Hide();

    RunSeconds(12.0f);  // the window is open by now, but the delay still runs
    EXPECT_EQ(Current(), "QD01");
    EXPECT_NEAR(Inventory().delayTimer, 8, 1.01f);
    RunSeconds(10.0f);
    EXPECT_EQ(Current(), "QT01");
    EXPECT_FALSE(Inventory().isCollectReward);
    EXPECT_LE(Inventory().delayTimer, 0);
    EXPECT_TRUE(Shown(kQuestButton));
}

TEST_F(QuestTest, TheDelayAlsoRunsWhileTheGameIsClosed) {
    Quests({{.uid = "QD01", .type = "chest_Open", .target = "1"}, {.uid = "QD02", .type = "emoji_Click"}});
    // Closed 95 seconds ago with a claimed reward and 100 seconds of delay to go.
    StartWith(ParkSave(QuestState("QD01", 1, R"("delayTimer": 100, "isCollectReward": true)"), false,
                       R"("dtOnQuit": "03/01/2026 11:58:25")"));
    EXPECT_EQ(Current(), "QD01");
    EXPECT_GT(Inventory().delayTimer, 0);
    EXPECT_LE(Inventory().delayTimer, 5);
    EXPECT_FALSE(Shown(kQuestButton));
    const float gems = Gems();
    Panel()->OnClaimTap();
    EXPECT_FLOAT_EQ(Gems(), gems);
    RunSeconds(7.0f);
    EXPECT_EQ(Current(), "QD02");
    EXPECT_FALSE(Inventory().isCollectReward);
    EXPECT_TRUE(Shown(kQuestButton));
}

TEST_F(QuestTest, TheTutorialHoldsQuestsBackAndItsEndBringsTheFirst) {
    Quests({{.uid = "QT01", .type = "emoji_Click", .group = "Tutorial", .end = 50}, {.uid = "QD01"}});
    StartWith("");
    ASSERT_TRUE(TutorialManager::inTutorial.get());
    EXPECT_FALSE(Inventory().IsQuestExist());
    Panel()->NewQuest();
    Panel()->Initialize();
    EXPECT_FALSE(Inventory().IsQuestExist());
    // A quest in hand does not move while the tutorial runs.
    Give("QD01");
    Tap::onEmojiTap.Invoke(nullptr);
    Panel()->UpdateQuestProgress("", QuestType::emoji_Click);
    EXPECT_FLOAT_EQ(Progress(), 0);
    Inventory() = QuestInventory{};

    // The last step records the finished tutorial, then the tutorial ends.
    save().data.isTutorialSuccess = true;
    Object("Tutorial")->GetComponent<TutorialManager>()->SkipTutorial();
    EXPECT_FALSE(TutorialManager::inTutorial.get());
    EXPECT_EQ(Current(), "QT01");
    Tap::onEmojiTap.Invoke(nullptr);
    EXPECT_FLOAT_EQ(Progress(), 1);
}

TEST_F(QuestTest, AQuestAndItsProgressSurviveARestart) {
    Quests({{.uid = "QT01", .type = "emoji_Click", .group = "Tutorial", .end = 1000}, {.uid = "QD01"}});
    StartWith(ParkSave("", false));
    ASSERT_EQ(Current(), "QT01");
    Tap::onEmojiTap.Invoke(nullptr);
    Tap::onEmojiTap.Invoke(nullptr);
    Inventory().lastSequenceQuest = 3;
    engine::Application::SetPaused(true);  // pausing writes the save
    Relaunch();
    Listen();
    EXPECT_EQ(Current(), "QT01");
    EXPECT_FLOAT_EQ(Progress(), 2);
    EXPECT_EQ(Inventory().lastSequenceQuest, 3);
    ASSERT_EQ(Inventory().tutorialData.size(), 1u);
    EXPECT_EQ(Inventory().tutorialData[0].uid, "QT01");
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(Inventory().tutorialData[0].progress), 2);
    EXPECT_EQ(TextAt(kPanel + "progressText"), "2/1000");
    Tap::onEmojiTap.Invoke(nullptr);
    EXPECT_FLOAT_EQ(Progress(), 3);
}
