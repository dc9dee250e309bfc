// The speed booster's one-second ticks, driven frame by frame at 4 frames a second (a
// quarter second is exact in binary, so a second is exactly four frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/UIWidgets.h"
#include "rewards/BoostWidget.h"
#include "rewards/BoostWidgetTimer.h"
#include "rewards/Booster.h"
#include "rewards/SkinsPanel.h"

using engine::GameObject;

namespace {

// The literal 4s in the tests below are frames per second of game time, so changing this step
// means changing those counts too.
constexpr float kDt = 0.25f;

// One call heard from a booster event, stamped with the frame it arrived in. The defaulted
// equality compares floats exactly, which works because multipliers such as 1.5 and 1.25 are exact
// in binary.
struct Heard {
    std::string event;
    float multiplier;
    bool isOn;
    float timer;
    int frame;
    bool operator==(const Heard&) const = default;
};

// Runs one Booster on a bare engine and records what it announces. All three multiplier events
// feed one list, so a test can check their order as well as their values, while the start and
// finish signals are only counted.
class BoosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        booster = GameObject::Create("Booster")->AddComponent<Booster>();
        booster->structureBoosterMultiplier = 2;
        booster->pierBoosterMultiplier = 1.5f;
        booster->visitorBoosterMultiplier = 1.25f;
        auto listen = [this](Booster::BoostEvent& e, const char* name) {
            subs.push_back(e.Subscribe([this, name](float m, bool on, float t) {
                heard.push_back({name, m, on, t, frame});
            }));
        };
        listen(Booster::onBoostStructureEvent, "structure");
        listen(Booster::onBoostPierEvent, "pier");
        listen(Booster::onBoostVisitorEvent, "visitor");
        subs.push_back(booster->onBoost.Subscribe([this] { ++boosts; }));
        subs.push_back(booster->onFinishBoost.Subscribe([this] { ++finishes; }));
    }
    void TearDown() override {
        // The multiplier events are static and their handlers capture this fixture, so the
        // subscriptions are dropped before the shared state is reset.
        subs.clear();
        engine::ProcessRegistry::ResetAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;  // events heard during a tick carry that tick's number
            engine.Tick(kDt);
        }
    }
    // Frames until the booster has finished (or a limit).
    int RunToEnd(int limit = 1000) {
        // Returns the frames used, not ticks. A boost that never ends returns the limit, so an
        // exact comparison fails instead of the test hanging.
        int n = 0;
        while (booster->IsBoosting() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    std::vector<Heard> Offs() const {
        std::vector<Heard> offs;
        for (const Heard& h : heard) {
            if (!h.isOn) offs.push_back(h);
        }
        return offs;
    }

    engine::Engine engine;
    Booster* booster = nullptr;
    std::vector<engine::Subscription> subs;
    std::vector<Heard> heard;
    int frame = 0;
    int boosts = 0;
    int finishes = 0;
};

}  // namespace

// The extra tick comes from the count reaching zero before the boost ends: 30 seconds give 31
// ticks, so the off events arrive in frame 31 * 4 = 124. They repeat each multiplier, with a time
// of 0.
TEST_F(BoosterTest, AGrantOfDSecondsRunsDPlusOneTicksAndTellsEachReceiverItsMultiplier) {
    booster->Boost(30);
    EXPECT_EQ(booster->TicksLeft(), 31);
    EXPECT_EQ(heard, (std::vector<Heard>{{"structure", 2, true, 30, 0},
                                         {"pier", 1.5f, true, 30, 0},
                                         {"visitor", 1.25f, true, 30, 0}}));
    Frames(4 * 30);
    EXPECT_TRUE(booster->IsBoosting());
    EXPECT_EQ(booster->TicksLeft(), 1);
    Frames(4);
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_EQ(Offs(), (std::vector<Heard>{{"structure", 2, false, 0, 124},
                                          {"pier", 1.5f, false, 0, 124},
                                          {"visitor", 1.25f, false, 0, 124}}));
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(booster->tempBoostTimer, 0);
}

// The tick count is the whole seconds plus one, so 2.5 s takes 3 ticks, the same as 2 s would.
TEST_F(BoosterTest, TicksPerGrant) {
    struct Case {
        float seconds;
        int ticks;
    } cases[] = {{0, 1}, {1, 2}, {2.5f, 3}, {3, 4}};
    for (const Case& c : cases) {
        // Each case must run to its end before the next grant, because a grant during a boost
        // would add to it.
        booster->Boost(c.seconds);
        EXPECT_EQ(RunToEnd(), 4 * c.ticks) << c.seconds << " s";
    }
    EXPECT_EQ(boosts, 4);  // a grant of 0 starts and finishes all the same
    EXPECT_EQ(finishes, 4);
}

TEST_F(BoosterTest, AGrantDuringABoostLengthensItAndRestartsTheRunningSecond) {
    booster->Boost(30);
    Frames(4 * 5 + 2);  // five ticks and half of the sixth: 24 seconds still to run after it
    // Clearing the list resets neither the frame number nor the counters, so the second grant is
    // heard at frame 22 and makes the boost count 2.
    heard.clear();
    booster->Boost(10);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], (Heard{"structure", 2, true, 10, 22}));  // this grant's seconds, not the total
    EXPECT_EQ(boosts, 2);
    // 24 + 10 seconds left, and the new count-down starts a fresh tick: 35 ticks.
    EXPECT_EQ(booster->TicksLeft(), 35);
    EXPECT_EQ(RunToEnd(), 4 * 35);
    // Two grants that overlap share one ending, so finish fires once and each receiver gets a
    // single off event.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Offs().size(), 3u);
}

TEST_F(BoosterTest, TheSkinViewHoldsTheTicksButNotTheBadgesOwnTimer) {
    GameObject* badge = GameObject::Create("BoostWidget");
    engine.BeginBuild();
    auto* widget = badge->AddComponent<BoostWidget>();
    widget->timerTxt = GameObject::Create("timerTxt", &badge->transform())->AddComponent<engine::Text>();
    widget->boostWidgetTimer =
        GameObject::Create("BoostWidgetTimer", &badge->transform())->AddComponent<BoostWidgetTimer>();
    engine.EndBuild();
    widget->Initialize();
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(widget->boostWidgetTimer->transform()->parent(), nullptr);  // counts on while the badge hides

    booster->Boost(3);
    widget->StartCountDown(3);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(widget->timerTxt->text, "3s");
    Frames(2);
    SkinsPanel::SetSkinsSelecting(true);
    // Ten seconds pass here, far more than the badge's 3, yet the booster stays in its first tick
    // of four.
    Frames(40);
    EXPECT_EQ(booster->TicksLeft(), 4);  // still in the first tick
    EXPECT_TRUE(booster->IsBoosting());
    EXPECT_FALSE(badge->activeSelf());  // the badge's 3 s ran out
    EXPECT_LE(widget->boostWidgetTimer->Timer(), 0);
    SkinsPanel::SetSkinsSelecting(false);
    // The hold keeps the part of the second already run, unlike a new grant, which restarts it: 16
    // frames in all less the 2 before the hold leaves 14.
    EXPECT_EQ(RunToEnd(), 4 * 4 - 2);
}

// Fractions are cut off rather than rounded, so 59.5 shows 59. Long spans stay in seconds, and a
// timer slightly below zero shows 0s with no minus sign.
TEST_F(BoosterTest, TheBadgeShowsTheWholeSecondsLeft) {
    struct Case {
        float remaining;
        const char* text;
    } cases[] = {{60, "60s"}, {75, "75s"}, {59.5f, "59s"}, {3605, "3605s"}, {0.4f, "0s"}, {-0.02f, "0s"}};
    for (const Case& c : cases) EXPECT_EQ(BoostWidget::SecondsText(c.remaining), c.text) << c.remaining;
}

// The multipliers set on the component in SetUp are not enough for a level-up grant: with no
// tuning record it logs the reason and sends no event.
TEST_F(BoosterTest, WithoutTheBoosterRecordALevelUpGrantsNothingAndSaysWhy) {
    engine::LogCapture log;
    booster->OnLevelUpSuccess(false);
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains("Booster: no tuning settings"));
}
