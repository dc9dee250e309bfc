// The quiz's three screens at every window size the game runs in: the sea covers the window,
// each screen's card stays inside the window and is opaque, everything the card draws lies on
// it, and its controls (the play buttons, the answer slots) cover neither each other nor the
// question, the time left or the results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/render/UiLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PersistentData.h"
#include "engine/UIWidgets.h"
#include "scenes/GameLauncher.h"
#include "scenes/QuizSceneBuilder.h"
#include "tests/desktop/game/GameFixture.h"
#include "tests/engine/TempFolder.h"
#include "ui/QuizGameController.h"

namespace {

using desktop::UiLayout;
using desktop::UiNode;
using engine::GameObject;
using engine::UIRect;
using isle_test::Inside;
using isle_test::Overlap;

float Opacity(const UiNode& n) {
    const engine::Image* image = n.image.get();
    return image ? image->color.a * n.alpha : 0.0f;
}

// The image decides when there is one, and text only otherwise. An empty text draws nothing, so it
// may lie anywhere.
bool Draws(const UiNode& n) {
    if (n.alpha <= 0.001f || n.rect.size().x <= 0.0f || n.rect.size().y <= 0.0f) return false;
    if (const engine::Image* image = n.image.get()) return image->color.a > 0.0f;
    if (const engine::Text* text = n.text.get()) return !text->text.empty();
    return false;
}

// Follows parent indices up to the root, whose parent is negative; the node itself counts too.
bool Under(const UiLayout& layout, int index, int ancestor) {
    for (int i = index; i >= 0; i = layout.nodes()[static_cast<size_t>(i)].parent) {
        if (i == ancestor) return true;
    }
    return false;
}

// Starts the launcher itself rather than through GameFixture, because the quiz spreadsheet has to
// be set before Launch and no saved park is needed.
class QuizLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = ISLE_SOURCE_DIR;
        // Set before the launcher starts, so that persistent data goes to the temporary folder.
        engine::PersistentData::SetFolder(folder_.path().string());
        launcher_ =
            std::make_unique<GameLauncher>(LaunchOptions{root + "/assets/design", root + "/assets/world", 3});
        launcher_->SetQuizSpreadsheet(QuizSceneBuilder::DefaultSpreadsheet(root + "/assets/design"));
        std::string error;
        ASSERT_TRUE(launcher_->Launch(&error)) << error;
        Run(0.5f);
    }
    // The game shuts down while its data folder is still in force; only then is the override
    // cleared. The folder member itself goes later, with the fixture. The launcher may be null if
    // SetUp stopped early.
    void TearDown() override {
        if (launcher_) launcher_->Shutdown();
        launcher_.reset();
        engine::PersistentData::ClearOverride();
    }
    void Run(float seconds) {
        // Advances in whole frames of a sixtieth of a second: 0.5 seconds make 30 ticks and 0.1
        // seconds make 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) launcher_->engine().Tick(1.0f / 60.0f);
    }

    // The shown screen at one window size; `controls` and `texts` are paths under its card.
    void Check(const char* screenName, const std::vector<std::string>& controls,
               const std::vector<std::string>& texts) {
        // A failed ASSERT in here leaves only Check, not the test that called it.
        GameObject* quiz = GameObject::Find("Quiz");
        ASSERT_NE(quiz, nullptr);
        GameObject* card = GameObject::Find(std::string("Quiz/") + screenName + "/Card");
        ASSERT_NE(card, nullptr);
        // Each screen has its own card, so this makes sure the game is in the state the caller
        // means to measure.
        ASSERT_TRUE(card->activeInHierarchy()) << screenName << " is not shown";
        const glm::vec2 sizes[] = {{1024, 600},  {1280, 720},  {1920, 1080}, {2560, 1080},
                                   {1280, 1024}, {3840, 2160}, {3840, 600},  {1024, 2160}};
        for (glm::vec2 screen : sizes) {
            SCOPED_TRACE(std::string(screenName) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            UiLayout layout;
            layout.AddScreenCanvas(*quiz, screen);
            const UIRect window{{0, 0}, screen};
            const int sea = layout.IndexOf(quiz);
            ASSERT_GE(sea, 0);
            EXPECT_FLOAT_EQ(Opacity(layout.nodes()[static_cast<size_t>(sea)]), 1.0f);
            // The window must lie inside the sea, not the other way round: the sea may run past
            // the edges but may leave no gap.
            EXPECT_TRUE(Inside(window, layout.nodes()[static_cast<size_t>(sea)].rect));
            const int at = layout.IndexOf(card);
            ASSERT_GE(at, 0);
            const UIRect c = layout.nodes()[static_cast<size_t>(at)].rect;
            EXPECT_TRUE(Inside(c, window)) << "the card runs out of the window";
            EXPECT_FLOAT_EQ(Opacity(layout.nodes()[static_cast<size_t>(at)]), 1.0f);
            int drawn = 0;
            // Starts after the card, so the card is not counted among its own contents; Under
            // drops later nodes that belong elsewhere.
            for (size_t i = static_cast<size_t>(at) + 1; i < layout.nodes().size(); ++i) {
                const UiNode& n = layout.nodes()[i];
                if (!Under(layout, static_cast<int>(i), at) || !Draws(n)) continue;
                EXPECT_TRUE(Inside(n.rect, c)) << n.object->name() << " runs off the card";
                ++drawn;
            }
            // Guards against a card that passes because almost nothing on it is drawn.
            EXPECT_GE(drawn, 3);
            std::vector<std::pair<std::string, UIRect>> parts;
            // Controls go in before texts, so the first controls.size() entries of parts are the
            // controls. The overlap loop below relies on this order.
            for (const std::vector<std::string>* list : {&controls, &texts}) {
                for (const std::string& path : *list) {
                    engine::Transform* part = card->transform().Find(path);
                    ASSERT_NE(part, nullptr) << path;
                    const int p = layout.IndexOf(part->gameObject());
                    ASSERT_GE(p, 0) << path << " is not laid out";
                    parts.emplace_back(path, layout.nodes()[static_cast<size_t>(p)].rect);
                }
            }
            // A control covers no other part; texts may sit side by side.
            for (size_t i = 0; i < controls.size(); ++i) {
                // Each control meets every other part, while two texts are never compared. On the
                // game screen, 4 answers against the 5 other parts make 20 checks.
                for (size_t j = 0; j < parts.size(); ++j) {
                    if (i == j) continue;
                    EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                        << parts[i].first << " covers " << parts[j].first;
                }
            }
        }
    }

    // Null when there is no quiz object, which the test asserts before using it.
    QuizGameController* Controller() {
        GameObject* quiz = GameObject::Find("Quiz");
        return quiz ? quiz->GetComponent<QuizGameController>() : nullptr;
    }

private:
    isle_test::TempFolder folder_;
    std::unique_ptr<GameLauncher> launcher_;
};

}  // namespace

TEST_F(QuizLayoutTest, EveryScreenFitsTheWindowAndItsCardAtEveryWindowSize) {
    // The start screen is what the launch leaves showing, so it is checked before Play moves on.
    Check("StartScreen", {"PlayButton"}, {"Title", "Subtitle", "Rules"});
    QuizGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    controller->Play();
    // Gives the game a few ticks to put up the first question before its text is read.
    Run(0.1f);
    ASSERT_NE(controller->questionText.get(), nullptr);
    // An empty question would leave the game screen measured without its real content.
    ASSERT_FALSE(controller->questionText->text.empty()) << "no question is asked";
    Check("GameScreen", {"Answers/Answer1", "Answers/Answer2", "Answers/Answer3", "Answers/Answer4"},
          {"Question", "TimeLeft"});
    // The result screen as a lost game leaves it (the outcome and the first question's results).
    controller->Lose();
    // This play button is looked up under the result card, so it is a different object from the
    // one on the start screen.
    Check("ResultScreen", {"PlayButton"}, {"Outcome", "Results"});
}
