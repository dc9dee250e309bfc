// The window end to end, headless: SDL events pushed while the game runs go through
// the window's routing into the panels or the engine, and window events reach the game
// as pause and focus.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "app/desktop/render/DemoPanels.h"
#include "app/desktop/render/DesktopWindow.h"
#include "app/desktop/render/VideoScreen.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "platform/SandboxAds.h"

// Mesa's drivers keep allocations until the process ends; the leak checker would call them leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

using desktop::DemoPanels;
using engine::GameObject;

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Runs `act` in the frame it is given, and records what the game saw of the mouse.
class Script : public engine::Component {
public:
    std::vector<std::pair<int64_t, std::function<void()>>> steps;
    std::vector<glm::vec2> parkClicks;
    std::vector<bool> pauses;

    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) parkClicks.push_back(engine::Input::MousePosition());
        for (auto& [frame, act] : steps) {
            if (frame == engine::Time::frameCount()) act();
        }
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

void PushClick(int x, int yFromBottom) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = kHeight - yFromBottom;
        SDL_PushEvent(&e);
    }
}

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Application::SetPaused(false);
        engine::Application::SetFocused(true);
        engine::Application::ClearQuitRequest();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        canvas->AddComponent<engine::Canvas>();
        // A button in the lower left corner, 100 x 60 pixels.
        GameObject* b = DemoPanels::Widget("Button", &canvas->transform(), {0, 0}, {0, 0}, {100, 60}, {0, 0});
        DemoPanels::AddImage(b, {1, 1, 1, 1});
        b->AddComponent<engine::Button>()->onClick.Add([this] { ++clicks; });
        script = GameObject::Create("Script")->AddComponent<Script>();
    }
    void TearDown() override {
        engine::Application::SetPaused(false);
        engine::Application::SetFocused(true);
        engine::Application::ClearQuitRequest();
    }
    int Run(int frames) {
        desktop::DesktopOptions options;
        options.frames = frames;
        options.width = kWidth;
        options.height = kHeight;
        desktop::DesktopWindow window(options);
        std::string error;
        if (!window.Open(&error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        return window.Run([this] { return &engine; });
    }

    engine::Engine engine;
    Script* script = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(DesktopWindowTest, ClicksOnPanelsStayThereAndClicksOnTheParkReachTheGame) {
    // The first frames lay the panels out; the clicks arrive after that.
    script->steps.push_back({3, [] { PushClick(50, 30); }});
    script->steps.push_back({5, [] { PushClick(400, 300); }});
    ASSERT_EQ(Run(8), 0);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(script->parkClicks.size(), 1u);
    // The game sees pixels from the bottom left.
    EXPECT_EQ(script->parkClicks[0], glm::vec2(400, 300));
    EXPECT_EQ(engine::Device::screenWidth(), kWidth);
    EXPECT_EQ(engine::Device::screenHeight(), kHeight);
}

TEST_F(DesktopWindowTest, LosingFocusPausesTheGameAndRegainingItResumes) {
    script->steps.push_back({2, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }});
    script->steps.push_back({4, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }});
    script->steps.push_back({6, [] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }});
    script->steps.push_back({8, [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }});
    ASSERT_EQ(Run(10), 0);
    EXPECT_EQ(script->pauses, (std::vector<bool>{true, false, true, false}));
}

// A rewarded video covers the game with its screen: clicks on the panels and the park stay
// on it, and its close button ends the video (closed, no reward).
TEST_F(DesktopWindowTest, ARewardedVideoCoversTheGameUntilItsCloseButtonIsPressed) {
    using platform::SandboxAds;
    SandboxAds::Reset();
    SandboxAds::ResetSettings();
    SandboxAds& ads = SandboxAds::Instance();
    int closed = 0, rewarded = 0;
    ads.onRewardedVideoAdClosed.Add([&] { ++closed; });
    ads.onRewardedVideoAdRewarded.Add([&](const platform::AdPlacement&) { ++rewarded; });
    ads.Init("", {platform::kRewardedVideoAdUnit});
    const engine::UIRect close = desktop::VideoScreen::CloseButton({kWidth, kHeight});
    bool playingAtClose = false;
    script->steps.push_back({2, [&] { ads.ShowRewardedVideo("DefaultRewardedVideo"); }});
    script->steps.push_back({5, [] {
                                 PushClick(50, 30);
                                 PushClick(400, 300);
                             }});
    script->steps.push_back({7, [&] {
                                 playingAtClose = SandboxAds::video().playing;
                                 const glm::vec2 c = close.center();
                                 PushClick(static_cast<int>(c.x), static_cast<int>(c.y));
                             }});
    script->steps.push_back({9, [] { PushClick(50, 30); }});
    ASSERT_EQ(Run(11), 0);
    EXPECT_TRUE(playingAtClose);
    EXPECT_FALSE(SandboxAds::video().playing);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    // Only the click after the video reached the panel; none reached the park.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(script->parkClicks.empty());
    SandboxAds::Reset();
}

TEST_F(DesktopWindowTest, AnOpenAlertKeepsClicksFromTheParkAndThePanels) {
    script->steps.push_back({2, [] {
                                 engine::Device::ShowAlert({"Store", "Purchases are not available.", "OK"});
                             }});
    script->steps.push_back({4, [] {
                                 PushClick(50, 30);
                                 PushClick(400, 300);
                             }});
    ASSERT_EQ(Run(7), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(script->parkClicks.empty());
}

TEST_F(DesktopWindowTest, ClosingTheWindowPausesAndEnds) {
    script->steps.push_back({2, [] {
                                 SDL_Event e{};
                                 e.type = SDL_QUIT;
                                 SDL_PushEvent(&e);
                             }});
    ASSERT_EQ(Run(50), 0);
    EXPECT_EQ(script->pauses, (std::vector<bool>{true}));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_LT(engine.time().frameCount, 10);
}
