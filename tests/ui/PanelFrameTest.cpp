/*
 * Builds small object trees by hand on a fresh engine, without launching the park, and checks
 * shared screen pieces: panels, a companion that hides an object while a panel is shown, a
 * progress bar with its mirror, and the state label. Components whose fields matter at start-up
 * are attached inside a build bracket, then driven by direct calls, clicks or ticks. The outcome
 * is read from events, the captured log and the components themselves. Engine processes and the
 * skin view's flag are static, so they have to be reset for the next test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/UI_Process.h"
#include "rewards/SkinsPanel.h"
#include "ui/UI_Auto_Open_Close.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Process_Duplicate.h"

using engine::GameObject;

namespace {

struct PanelFrame : ::testing::Test {
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }
    void Run(float seconds) {
        // Rounding to whole frames matters because a product such as 1.1 x 30 may not be exactly
        // 33 in floating point, and cutting it off could lose a frame.
        for (int i = 0; i < std::lround(seconds * 30); ++i) engine.Tick(1.0f / 30);
    }
    engine::Engine engine;
};

}  // namespace

TEST_F(PanelFrame, ShowingAShownPanelRaisesItsEventsAgain) {
    GameObject* root = GameObject::Create("Shop");
    GameObject* body = GameObject::Create("Body", &root->transform());
    GameObject* close = GameObject::Create("Close", &body->transform());
    auto* closeButton = close->AddComponent<engine::Button>();
    // The panel's fields are set after AddComponent, so its start-up has to wait for EndBuild;
    // otherwise HideOnAwake would be read before it is true.
    engine.BeginBuild();
    auto* panel = root->AddComponent<UI_Panel>();
    panel->panel = body;
    panel->HideOnAwake = true;
    panel->closeButtons.emplace_back(closeButton);
    engine.EndBuild();
    EXPECT_FALSE(panel->IsShown());
    int on = 0, wired = 0, off = 0;
    auto a = panel->OnTurnOn.Subscribe([&] { ++on; });
    auto b = panel->OnTurnOnEvent.Subscribe([&] { ++wired; });
    auto c = panel->OnTurnOff.Subscribe([&] { ++off; });
    panel->Show();
    panel->Show();
    EXPECT_EQ(on, 2);
    EXPECT_EQ(wired, 2);
    // The close button was only put in the panel's list, so this click shows that the panel itself
    // connected it to hiding.
    EXPECT_TRUE(closeButton->Click());
    EXPECT_EQ(off, 1);
    EXPECT_FALSE(panel->IsShown());

    auto* bare = GameObject::Create("Bare")->AddComponent<UI_Panel>();
    int bareOn = 0;
    auto d = bare->OnTurnOn.Subscribe([&] { ++bareOn; });
    engine::LogCapture log;
    bare->Show();
    EXPECT_TRUE(log.Contains("Panel canvas missing!"));
    EXPECT_EQ(bareOn, 1);  // raised all the same
}

TEST_F(PanelFrame, CompanionHidesItsObjectWhilePanelsAreShown) {
    GameObject* menu = GameObject::Create("Menu");
    GameObject* body = GameObject::Create("Body");
    auto* panel = GameObject::Create("Panel")->AddComponent<UI_Panel>();
    panel->panel = body;
    // The companion is made inside the bracket so that its object and its list of panels are
    // filled before it starts to follow them.
    engine.BeginBuild();
    auto* companion = GameObject::Create("Companion")->AddComponent<UI_Auto_Open_Close>();
    companion->obj = menu;
    companion->uiPanels.emplace_back(panel);
    engine.EndBuild();
    panel->Show();
    EXPECT_FALSE(menu->activeSelf());
    panel->Hide();
    EXPECT_TRUE(menu->activeSelf());
}

TEST_F(PanelFrame, ProgressBarFillsAtTheBoostedSpeedAndMirrors) {
    GameObject* go = GameObject::Create("Bar");
    GameObject* bar = GameObject::Create("Visual", &go->transform());
    auto* fill = bar->AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    engine.BeginBuild();
    auto* process = go->AddComponent<UI_Process>();
    process->bar = bar;
    process->fillImage = fill;
    auto* mirrorImage = GameObject::Create("Mirror")->AddComponent<engine::Image>();
    auto* mirror = mirrorImage->gameObject()->AddComponent<UI_Process_Duplicate>();
    mirror->targetToDuplicate = process;
    mirror->img = mirrorImage;
    engine.EndBuild();
    process->Initialize();
    EXPECT_FALSE(bar->activeSelf());
    // A 10 s cycle under a tap boost of 2 and a timed boost of 3 fills in 2 s.
    process->TapBoost(true, 2);
    process->Boost(true, 3);
    process->PlayFillAnimation(10, true);
    EXPECT_TRUE(bar->activeSelf());
    Run(1.0f);
    // The boosts add up: 10 / (2 + 3) = 2 s, so one second gives 0.5. Multiplied they would give
    // 10 / 6 = 1.67 s and a fill of 0.6, outside the tolerance.
    EXPECT_NEAR(process->fillAmount(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(mirrorImage->fillAmount, process->fillAmount());
    // The skin view stops it.
    SkinsPanel::SetSkinsSelecting(true);
    Run(1.0f);
    EXPECT_NEAR(process->fillAmount(), 0.5f, 0.02f);
    // The flag has to be cleared for the bar to move again. The second spent under the skin view
    // did not count, so one second of filling is left, and 1.1 s covers it with a small margin.
    SkinsPanel::SetSkinsSelecting(false);
    Run(1.1f);
    EXPECT_FALSE(bar->activeSelf());
    // The bar hides when it is full, but its amount stays at 1 and does not fall back to 0.
    EXPECT_FLOAT_EQ(process->fillAmount(), 1.0f);
}

TEST_F(PanelFrame, StateLabelColoursAndReportsMistakes) {
    GameObject* go = GameObject::Create("Ride");
    auto* label = go->AddComponent<DebugTextWorldCanvas>();
    engine::LogCapture log;
    // No canvas is set yet, so the call must report the mistake with the object's name and carry
    // on.
    label->TurnOnOff(true);
    EXPECT_TRUE(log.Contains("<color=red>[DebugTextWorldCanvas] : </color>Ride debug canvas missing"));
    GameObject* canvas = GameObject::Create("Canvas", &go->transform());
    label->debugCanvas = canvas;
    label->debugText = canvas->AddComponent<engine::Text>();
    auto* background = canvas->AddComponent<engine::Image>();
    label->debugbackground.emplace_back(background);
    label->DebugState("prepare", 2);
    EXPECT_EQ(label->debugText->text, "prepare");
    EXPECT_EQ(background->color, engine::colors::blue);
    // Index 7 lies beyond the colours: the mistake is logged and the background keeps the blue of
    // the last good index.
    label->DebugState("idle", 7);
    EXPECT_TRUE(log.Contains("<color=red>[DebugTextWorldCanvas] : </color>Ride debug color out of range."));
    EXPECT_EQ(background->color, engine::colors::blue);
    label->TurnOnOff(false);
    EXPECT_FALSE(canvas->activeSelf());
}
