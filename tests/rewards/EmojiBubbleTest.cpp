// Emoji controllers and bubbles on visitors of their own (no park): the once-a-second rolls
// per matching group, what holds bubbles back, special bubbles through a ride, and the pool
// never holding more bubbles than were shown at once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UIWidgets.h"
#include "park/Visitor.h"
#include "rewards/Emoji.h"
#include "rewards/GuestEmojiController.h"
#include "rewards/GuestEmojiManager.h"
#include "rewards/GuestEmojiSystem.h"
#include "rewards/SkinsPanel.h"
#include "scenes/EmojiPanelBuilder.h"
#include "scenes/ParkTemplates.h"
#include "ui/TutorialManager.h"

namespace {

using State = Visitor::VisitorState;
constexpr float kDt = 1.0f / 30.0f;

class EmojiBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(3);
        auto* gdc = engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        gdc->gameData = &gameData;
        manager = engine::GameObject::Create("GuestEmojiManager")->AddComponent<GuestEmojiManager>();
        manager->bubbleTemplate = EmojiPanelBuilder::BubbleTemplate();
        engine.AddSystem(&system);
    }
    void TearDown() override {
        TutorialManager::inTutorial = false;
        if (SkinsPanel::IsSkinsSelecting()) SkinsPanel::SetSkinsSelecting(false);
        engine.RemoveSystem(&system);
    }

    std::vector<Visitor*> Visitors(int count, State state) {
        auto templates = ParkTemplates::Visitors(nullptr);
        std::vector<Visitor*> out;
        for (int i = 0; i < count; ++i) {
            Visitor* v =
                templates[static_cast<size_t>(i) % templates.size()].Instantiate()->GetComponent<Visitor>();
            v->Initialize();
            v->isActive = true;
            v->visitorState = state;
            out.push_back(v);
        }
        return out;
    }
    void Run(float seconds) {
        for (int i = 0; i < std::lround(seconds / kDt); ++i) engine.Tick(kDt);
    }
    static Emoji* Bubble(Visitor* v) { return v->emojiController->currentEmoji.get(); }
    int Showing(const std::vector<Visitor*>& visitors) {
        int n = 0;
        for (Visitor* v : visitors) n += Bubble(v) && Bubble(v)->IsShown();
        return n;
    }

    engine::Engine engine;
    GameData gameData;
    GuestEmojiSystem system;
    GuestEmojiManager* manager = nullptr;
};

// Each matching group is a roll of its own: with a 30 % chance and two groups for the queue,
// a queuing visitor shows a bubble on 1 - 0.7 x 0.7 = 51 % of its tries, and 30 / 51 of
// those come from the first group.
TEST_F(EmojiBubbleTest, EveryMatchingGroupRollsOnItsOwnOncePerSecond) {
    gameData.data.normalEmojiChance = 30;
    std::vector<Visitor*> queuing = Visitors(600, State::queue);
    Run(0.9f);
    EXPECT_EQ(Showing(queuing), 0);  // the first try comes after a second
    Run(0.2f);
    int first = 0, second = 0;
    for (Visitor* v : queuing) {
        if (!Bubble(v)) continue;
        const std::string picture = Bubble(v)->emojiImage->sprite;
        EXPECT_STREQ(Bubble(v)->Kind(), "normal");
        if (picture == "emoji/excited") {
            ++second;
        } else {
            EXPECT_TRUE(picture == "emoji/impatient" || picture == "emoji/thinking") << picture;
            ++first;
        }
    }
    const float shown = static_cast<float>(first + second) / 600.0f;
    EXPECT_NEAR(shown, 0.51f, 0.06f);
    EXPECT_NEAR(static_cast<float>(first) / static_cast<float>(first + second), 0.3f / 0.51f, 0.08f);
    // While a bubble shows, its visitor tries nothing; the next try comes a second after
    // the bubble has gone.
    std::vector<Visitor*> shownFirst;
    for (Visitor* v : queuing) {
        if (Bubble(v)) shownFirst.push_back(v);
    }
    Run(0.7f);
    EXPECT_EQ(Showing(queuing), first + second);
    EXPECT_EQ(Showing(shownFirst), first + second);
    Run(0.7f);
    EXPECT_EQ(Showing(shownFirst), 0);
}

// What keeps an ordinary bubble from showing at all, with a certain chance.
TEST_F(EmojiBubbleTest, NoOrdinaryBubbleOnARideOffThePathInTheTutorialOrTheSkinView) {
    gameData.data.normalEmojiChance = 100;
    struct Case {
        const char* name;
        State state;
        bool active;
        bool tutorial;
        bool skins;
        bool shows;
    };
    const Case cases[] = {
        {"walking", State::move, true, false, false, true},
        {"waiting to board", State::prepare, true, false, false, true},
        {"riding", State::action, true, false, false, false},
        {"no state has no pictures", State::none, true, false, false, false},
        {"not in the park", State::move, false, false, false, false},
        {"during the tutorial", State::move, true, true, false, false},
        {"in the skin view", State::move, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Visitor*> one = Visitors(1, c.state);
        one[0]->isActive = c.active;
        TutorialManager::inTutorial = c.tutorial;
        if (c.skins) SkinsPanel::SetSkinsSelecting(true);
        Run(3.0f);
        EXPECT_EQ(Bubble(one[0]) != nullptr, c.shows);
        TutorialManager::inTutorial = false;
        if (c.skins) SkinsPanel::SetSkinsSelecting(false);
        one[0]->isActive = false;
        one[0]->emojiController->ResetVariable(false);
    }
}

TEST_F(EmojiBubbleTest, ASpecialBubbleHidesForARideAndShowsAgainAfterIt) {
    Visitor* v = Visitors(1, State::move)[0];
    v->AddHeart();
    Emoji* heart = Bubble(v);
    ASSERT_NE(heart, nullptr);
    EXPECT_STREQ(heart->Kind(), "heart");
    EXPECT_TRUE(heart->heartEmoji->activeSelf());
    EXPECT_FALSE(heart->normalEmoji->activeSelf());
    Run(100.0f);
    EXPECT_TRUE(heart->IsShown());
    EXPECT_NEAR(heart->timer, Emoji::kSpecialLife - 100.0f, 0.5f);
    v->SetState(State::action);
    EXPECT_FALSE(heart->IsShown());
    Run(5.0f);
    EXPECT_EQ(Bubble(v), heart);
    v->SetState(State::move);
    v->TriggerExitStructureEvent();
    EXPECT_TRUE(heart->IsShown());
    EXPECT_FLOAT_EQ(heart->timer, Emoji::kSpecialLife);  // a new life
    // Handed out on a ride, it waits for the visitor to get off.
    Visitor* riding = Visitors(1, State::action)[0];
    riding->AddRewardedVideo();
    ASSERT_NE(Bubble(riding), nullptr);
    EXPECT_FALSE(Bubble(riding)->IsShown());
    riding->TriggerExitStructureEvent();
    EXPECT_TRUE(Bubble(riding)->IsShown());
    EXPECT_STREQ(Bubble(riding)->Kind(), "video");
    // Leaving the park, the bubble goes back to the pool.
    v->ResetEmojiVariable();
    EXPECT_EQ(Bubble(v), nullptr);
    EXPECT_FALSE(heart->IsShown());
    EXPECT_EQ(manager->pool.size(), 1u);
}

// Visitors walking, queuing, riding and leaving at random: the pool and the bubbles in use
// never add up to more than the most that were shown at one time, every bubble in use is
// shown over the visitor that holds it, and every pooled one is hidden.
TEST_F(EmojiBubbleTest, ThePoolNeverGrowsPastWhatIsShownAtOnce) {
    gameData.data.normalEmojiChance = 60;
    std::vector<Visitor*> visitors = Visitors(80, State::move);
    for (int i = 0; i < 10; ++i) visitors[static_cast<size_t>(i)]->AddHeart();
    const State states[] = {State::move, State::queue, State::prepare, State::action};
    for (int frame = 0; frame < 30 * 90; ++frame) {
        engine.Tick(kDt);
        Visitor* v = visitors[static_cast<size_t>(engine::Random::Range(0, 80))];
        switch (engine::Random::Range(0, 12)) {
            case 0:
                v->SetState(states[engine::Random::Range(0, 4)]);
                break;
            case 1:
                v->TriggerExitStructureEvent();
                break;
            case 2:
                v->ResetEmojiVariable();  // leaves the park
                v->Initialize();          // and comes back on a later boat
                break;
            case 3:
                if (!v->isHeartEmojiShow && !v->isRewardedVideoEmojiShow) v->AddRewardedVideo();
                break;
            default:
                break;
        }
        for (const auto& ref : manager->inUse) {
            Emoji* e = ref->GetComponent<Emoji>();
            ASSERT_NE(e->guestEmojiController.get(), nullptr);
            ASSERT_EQ(e->guestEmojiController->currentEmoji.get(), e) << "a bubble in use that nobody holds";
        }
        for (const auto& ref : manager->pool) ASSERT_FALSE(ref->activeSelf());
        // Every bubble that exists, wherever it hangs.
        size_t made = manager->gameObject()->GetComponentsInChildren<Emoji>(true).size();
        for (Visitor* each : visitors)
            made += each->gameObject()->GetComponentsInChildren<Emoji>(true).size();
        ASSERT_EQ(made, manager->pool.size() + manager->inUse.size());
        ASSERT_LE(made, manager->mostInUse);
        // Only special bubbles wait hidden (their visitors ride).
        for (const auto& ref : manager->inUse) {
            Emoji* e = ref->GetComponent<Emoji>();
            if (!e->IsShown()) {
                ASSERT_TRUE(e->isHeart || e->isRewardedVideo);
            }
        }
    }
    EXPECT_GT(manager->mostInUse, 20u);
    EXPECT_LT(manager->mostInUse, 80u);
}

}  // namespace
