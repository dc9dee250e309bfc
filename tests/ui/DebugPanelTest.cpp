// The developer panel on the small park: its set-up, the money and time-away cheats, the
// fireworks show, the switches whose listeners show or hide the park's state labels and
// let rides move the camera, the level-up and prestige cheats, the open key, and the panel
// of a build that is not a development build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "data/GameData.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/Structures.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "tests/park/ParkFixture.h"
#include "ui/CameraFocus.h"
#include "ui/DebugPanel.h"

namespace {

using engine::GameObject;

// The launch is left to each test through Start, so a test can still change the build kind first,
// and the panel pointer stays null until then.
class DebugPanelTest : public isle_test::ParkFixture {
protected:
    // The base set-up comes first because the tuning file is written below the root_ folder it
    // provides, and the file has to be in place before Start launches the game.
    void SetUp() override {
        ParkFixture::SetUp();
        // The shop and video skips are on in the data: set-up must switch them off.
        Write(root_ / "design" / "gamedata.json", R"({"isSpawnVisitor": true, "isSpawnBoat": true,
            "visitorSpeed": 1.5, "boatSpeed": 2, "structureConsumeCooldown": 0.5, "maxHourIdleEarn": 8,
            "isAlwaysSkipIAP": true, "isAlwaysSkipWatchAds": true, "forceBoatSpawnDistance": 3})");
    }
    // The development-build flag and the log switch are static engine state that tests here turn
    // off, so both are put back or a later test in the same process would inherit them.
    void TearDown() override {
        engine::Device::SetDevelopmentBuild(true);
        engine::Debug::SetLogEnabled(true);
        ParkFixture::TearDown();
    }
    // Launches on the returning save and runs three seconds of frames, so the start-up is over
    // before the panel is looked up. It returns void, as the ASSERT macros require.
    void Start() {
        Launch(isle_test::kReturningSave);
        RunSeconds(3.0f);
        panel = DebugPanel::Instance.get();
        ASSERT_NE(panel, nullptr);
    }
    // Clicks only if the panel is closed, so a test can call it without knowing whether its last
    // step closed the panel. The first fireworks press does close it, for instance, while one
    // during a show does not.
    void Open() {
        if (!panel->IsOpen()) {
            ASSERT_TRUE(panel->debugButton->Click());
        }
        ASSERT_TRUE(panel->IsOpen());
    }
    // Goes through the button's own click rather than calling a handler, so a missing button or a
    // refused click fails here. The name is streamed so the failure says which button it was.
    void Press(const char* name) {
        engine::Button* b = panel->ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->Click()) << name;
    }
    // This is a reference to the live tuning record, so a test reads what a toggle has just
    // written and not a copy from the launch.
    GameData::Data& Tuning() { return GameServices::Tuning()->data; }

    DebugPanel* panel = nullptr;
};

TEST_F(DebugPanelTest, SetUpSwitchesTheSkipsOffAndTheTogglesShowTheCurrentSwitches) {
    Start();
    // The file written in SetUp has true for both skips, so false here shows that the panel's
    // set-up overrode the loaded values.
    EXPECT_FALSE(Tuning().isAlwaysSkipIAP);
    EXPECT_FALSE(Tuning().isAlwaysSkipWatchAds);
    EXPECT_FALSE(panel->toggleSkipIAP->isOn);
    EXPECT_FALSE(panel->toggleSkipWatchAds->isOn);
    // The start-up hides every state label; the toggles say so.
    EXPECT_TRUE(panel->boatStateToggle->isOn);
    EXPECT_TRUE(panel->structureStateToggle->isOn);
    // This one follows the data, where isSpawnBoat is true.
    EXPECT_TRUE(panel->isSpawnBoatToggle->isOn);
    EXPECT_TRUE(panel->use60fpsToggle->isOn);
    EXPECT_FALSE(panel->IsOpen());
    // The options are the notation names in order, so an index chosen in this dropdown is the
    // notation number itself. The money test depends on that.
    EXPECT_EQ(panel->currencyNotationDropdown->options, SuperBigFloat::NotationNames());
    EXPECT_FLOAT_EQ(panel->timeScaleSlider->value, 1.0f);
    EXPECT_EQ(panel->timeScaleText, "Current TimeScale : 1.00");
}

TEST_F(DebugPanelTest, OpeningHidesTheGameCanvasAndClosingShowsItAgain) {
    Start();
    engine::Canvas* canvas = GameObject::Find("UI")->GetComponent<engine::Canvas>();
    // The capture has to start before the key press, so that it sees the log line of the opening
    // as well as that of the closing.
    engine::LogCapture log;
    // F1 is the open button's key.
    launcher_->engine().input().QueueKey(engine::KeyCode::F1, true);
    // One frame runs with the key down and another after its release, so the press and the release
    // are handled on separate frames.
    RunSeconds(1.0f / 30.0f);
    launcher_->engine().input().QueueKey(engine::KeyCode::F1, false);
    RunSeconds(1.0f / 30.0f);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(canvas->enabled());
    Press("closeButton");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(canvas->enabled());
    // One line comes from the opening by key and one from the closing by button.
    EXPECT_EQ(log.Count("PanelOnOff"), 2);
}

// The chosen notation scales the typed number by a thousand for each step: "5" at notation 2 gives
// 5,000,000 and "3" at notation 1 gives 3,000. Empty text is accepted as a gift of zero, while
// "abc" and "-4" are refused and leave the balance as it was.
TEST_F(DebugPanelTest, MoneyIsGivenAtTheChosenNotationInTheChosenCurrency) {
    Start();
    struct Case {
        const char* amount;
        int notation;
        int currency;
        // A pointer to member lets one loop body read whichever balance the case's currency index
        // should reach.
        Currency PlayerSave::PlayerData::*balance;
        SuperBigFloat expected;  // the gain
    };
    const Case cases[] = {
        {"5", 2, 0, &PlayerSave::PlayerData::softCurrency, SuperBigFloat(5e6f)},
        {"7", 0, 1, &PlayerSave::PlayerData::hardCurrency, SuperBigFloat(7)},
        {"3", 1, 2, &PlayerSave::PlayerData::prestigeCurrency, SuperBigFloat(3000)},
        {"", 0, 3, &PlayerSave::PlayerData::heartCurrency, SuperBigFloat(0)},
        {"abc", 0, 0, &PlayerSave::PlayerData::softCurrency, SuperBigFloat(0)},
        // A negative gift would take money away.
        {"-4", 0, 1, &PlayerSave::PlayerData::hardCurrency, SuperBigFloat(0)},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " currency " + std::to_string(c.currency));
        Currency& balance = save().data.*c.balance;
        // A separate number is built from the value and notation because balance is a reference to
        // the live wallet, which the press is about to change.
        const SuperBigFloat before(balance.Value(), balance.Notation());
        // Both counters start afresh for each case: told counts the wallet's own change event,
        // refreshed the panel's static event.
        int told = 0, refreshed = 0;
        auto listen = balance.onChangeValue.Subscribe(
            [&](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { ++told; });
        auto refresh = DebugPanel::onCheatEarningCurrency.Subscribe([&] { ++refreshed; });
        panel->currencyInputField->SetText(c.amount);
        panel->currencyNotationDropdown->SetValue(c.notation);
        panel->currencyTypeDropdown->SetValue(c.currency);
        Press("giveMeMoneyButton");
        // The gain is compared rather than the balance, since the wallet already holds what the
        // save and the earlier cases put there. The tolerance of 1 leaves room for rounding in the
        // scaled numbers.
        const SuperBigFloat gained = SuperBigFloat(balance.Value(), balance.Notation()).Minus(before);
        EXPECT_NEAR(SuperBigFloat::ToFloat(gained), SuperBigFloat::ToFloat(c.expected), 1.0f);
        const bool valid = std::string(c.amount) != "abc" && std::string(c.amount) != "-4";
        // The accepted empty text still raises the refresh once although nothing is gained; a
        // refused text does not raise it.
        EXPECT_EQ(refreshed, valid ? 1 : 0);
        // The wallet's event is checked only for a real gain, so what a gift of zero does to it is
        // left open.
        if (valid && SuperBigFloat::ToFloat(c.expected) > 0) {
            EXPECT_EQ(told, 1);
        }
    }
    EXPECT_FALSE(panel->statusText.empty());  // the refused texts were reported
}

// The unit index runs seconds, minutes, hours: "2" at unit 2 is 2 x 3600 = 7200 and "3" at unit 1
// is 3 x 60 = 180. An empty field counts as 0 and still raises the event. "600000" hours would be
// 2,160,000,000 seconds, above the int limit of 2,147,483,647.
TEST_F(DebugPanelTest, TheIdleCheatPretendsTheTypedTimeInItsUnit) {
    Start();
    struct Case {
        const char* amount;
        int unit;
        std::vector<int> raised;
    };
    const Case cases[] = {
        {"2", 2, {7200}},
        {"3", 1, {180}},
        {"45", 0, {45}},
        {"", 0, {0}},
        {"x1", 1, {}},
        // Past an int of seconds the time away would wrap: refused.
        {"600000", 2, {}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Collecting the values checks the number of events together with their content, so an
        // empty list means that the cheat was refused.
        std::vector<int> raised;
        auto listen = DebugPanel::onIdleEarningCheat.Subscribe([&](int s) { raised.push_back(s); });
        panel->idleEarningInputField->SetText(c.amount);
        panel->idleEarningDropdown->SetValue(c.unit);
        Press("cheatIdleEarningButton");
        EXPECT_EQ(raised, c.raised);
    }
}

// The show sets the sea to its show values at once and holds them until it eases back near the
// end, so each check below depends on how much time has run since the first press.
TEST_F(DebugPanelTest, ASecondFireworksTapDuringAShowDoesNothingAndTheSeaRestsAfterIt) {
    Start();
    engine::Material* sea = panel->seaMaterial.get();
    engine::ParticleSystem* effect = panel->fireworks.get();
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(effect, nullptr);
    Open();
    Press("fireworkButton");
    EXPECT_FALSE(panel->IsOpen());  // the show closes the panel
    EXPECT_TRUE(panel->IsFireworksRunning());
    EXPECT_FLOAT_EQ(sea->GetFloat("_Transparency"), DebugPanel::kSeaShowTransparency);
    EXPECT_FLOAT_EQ(sea->GetFloat("_Hue"), DebugPanel::kSeaShowHue);
    // The count is taken after the first press, so an unchanged count later means that the second
    // press did not restart the effect.
    const int plays = effect->playCount();
    RunSeconds(0.5f);
    Open();
    Press("fireworkButton");
    EXPECT_EQ(effect->playCount(), plays);
    EXPECT_TRUE(panel->IsOpen());  // nothing happened: not even the panel closed
    // The show lasts the effect's duration and a second more, easing the sea back at the end.
    RunSeconds(effect->duration + 0.2f);
    // By now 0.5 s and the duration plus 0.2 s have run, so the show is at duration + 0.7 s of its
    // duration + 1 s: the easing has begun but is not finished.
    EXPECT_TRUE(panel->IsFireworksRunning());
    EXPECT_GT(sea->GetFloat("_Transparency"), DebugPanel::kSeaShowTransparency);
    RunSeconds(0.5f);
    // At duration + 1.2 s the show is over, and the sea must be exactly at its rest values, not
    // just near them.
    EXPECT_FALSE(panel->IsFireworksRunning());
    EXPECT_FLOAT_EQ(sea->GetFloat("_Transparency"), DebugPanel::kSeaRestTransparency);
    EXPECT_FLOAT_EQ(sea->GetFloat("_Hue"), DebugPanel::kSeaRestHue);
}

TEST_F(DebugPanelTest, StateToggleSwitchesTheRidesLabelsAndTheSwitch) {
    Start();
    std::vector<DebugTextWorldCanvas*> labels;
    for (GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        for (Structures* ride : root->GetComponentsInChildren<Structures>(true)) {
            // A ride may have no label, so those without one are left out instead of being
            // dereferenced by the counter below.
            if (ride->debugText) labels.push_back(ride->debugText.get());
        }
    }
    // With an empty list the counts below would all be 0 and the test would pass without checking
    // anything.
    ASSERT_FALSE(labels.empty());
    // The labels are counted anew at each call, so the same lambda serves before and after every
    // switch.
    auto shown = [&] {
        int n = 0;
        for (DebugTextWorldCanvas* l : labels) n += l->debugCanvas->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    Open();
    engine::LogCapture log;
    // The toggle's sense is inverted: on means hidden, so switching it off is what brings the
    // labels up.
    panel->structureStateToggle->SetIsOn(false);
    EXPECT_FALSE(Tuning().isHideStructuresStateText);
    EXPECT_EQ(shown(), static_cast<int>(labels.size()));
    EXPECT_TRUE(log.Contains("ToggleStructureState >> value: False"));
    panel->structureStateToggle->SetIsOn(true);
    EXPECT_EQ(shown(), 0);
}

TEST_F(DebugPanelTest, SwitchesReachTheirListeners) {
    Start();
    CameraFocus* focus = GameObject::Find("MainCamera")->GetComponent<CameraFocus>();
    ASSERT_NE(focus, nullptr);
    // The camera flag is checked as off first, so that the later true can be put down to the
    // toggle.
    EXPECT_FALSE(focus->isFocusAble);
    Open();
    panel->AllowFocusFacilityToggle->SetIsOn(true);
    EXPECT_TRUE(Tuning().allowFocusFacility);
    // The switch has to reach two places: the tuning record and the camera component's own flag,
    // which its listener sets.
    EXPECT_TRUE(focus->isFocusAble);

    panel->isPauseAutomaticFacilityToggle->SetIsOn(true);
    EXPECT_TRUE(Tuning().isPauseAutomaticFacility);
    panel->isSpawnBoatToggle->SetIsOn(false);
    EXPECT_FALSE(Tuning().isSpawnBoat);
    panel->use60fpsToggle->SetIsOn(false);
    EXPECT_EQ(engine::Device::targetFrameRate(), 30);
    panel->timeScaleSlider->SetValue(2.5f);
    EXPECT_EQ(panel->timeScaleText, "Current TimeScale : 2.50");
    // The reset has to move the slider as well as the text, or the two would disagree about the
    // current scale.
    Press("resetTimeScale");
    EXPECT_FLOAT_EQ(panel->timeScaleSlider->value, 1.0f);
    EXPECT_EQ(panel->timeScaleText, "Current TimeScale : 1.00");
    // Logging is switched off as the last step, and TearDown turns it on again.
    panel->useDebugLogToggle->SetIsOn(false);
    EXPECT_FALSE(engine::Debug::logEnabled());
}

TEST_F(DebugPanelTest, ParkLevelUpFillsTheBarAndPrestigeIsOffered) {
    Start();
    ExperiencePanel* exp = nullptr;
    for (GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        // The first panel found is kept, and the later roots are then not searched.
        if (!exp) exp = root->GetComponentInChildren<ExperiencePanel>(true);
    }
    ASSERT_NE(exp, nullptr);
    // The small park's last level is 2: reset it to level 1 with 40 experience.
    save().data.experience.lv = 1;
    // The level is changed in the record first because Load takes it from there. The current
    // experience is set afterwards, so that loading does not replace the 40.
    exp->experience->Load(save().data.experience, [] {});
    exp->experience->CurrentExp().Clone(SuperBigFloat(40));
    Open();
    Press("parkLvUpButton");
    EXPECT_FALSE(panel->IsOpen());
    // The cheat fills the bar up to what the level needs, here from 40 to 100, and does not add a
    // fixed amount.
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(exp->experience->CurrentExp()), 100.0f);
    EXPECT_FLOAT_EQ(exp->experience->GetCurrentEXPFillAmount(), 1.0f);

    int offered = 0;
    // Only events with the ready flag set are counted, so one that reports that prestige is not
    // ready would not pass as an offer.
    auto listen = ExperiencePanel::onPrestigeReady.Subscribe(
        [&](const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&, bool ready,
            const std::string&) { offered += ready ? 1 : 0; });
    // The level-up press closed the panel, so it has to be opened again before the next button.
    Open();
    Press("prestigeButton");
    EXPECT_EQ(offered, 1);
}

TEST_F(DebugPanelTest, ReimportWithoutAnImporterSaysSo) {
    Start();
    Open();
    // The launch supplies an importer, which the re-import tests rely on, so it is taken away here
    // to reach the branch without one.
    panel->googleDataSync = nullptr;
    engine::LogCapture log;
    Press("syncFromGoogleSheetButton");
    EXPECT_TRUE(log.Contains("OnSyncFromGoogleSheetButton"));
    EXPECT_TRUE(log.Contains(DebugPanel::kNoImporter));
    EXPECT_EQ(panel->statusText, DebugPanel::kNoImporter);
    int synced = 0;
    // Once a function is set again, the same button calls it, and exactly once per press.
    panel->googleDataSync = [&] { ++synced; };
    Press("syncFromGoogleSheetButton");
    EXPECT_EQ(synced, 1);
}

TEST_F(DebugPanelTest, SkippingTheTutorialSavesItDoneAndReloads) {
    Start();
    // The flag is cleared first, so that finding it true after the reload shows the work of the
    // button and not the state of the save.
    save().data.isTutorialSuccess = false;
    Open();
    Press("skipTutorialButton");
    // The run is kept short to catch the loading scene before the game scene replaces it.
    RunSeconds(0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LoadingScene");
    // The game comes back on the saved record, with the tutorial done.
    RunSeconds(4.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameSceneVisual");
    EXPECT_TRUE(save().data.isTutorialSuccess);
}

TEST_F(DebugPanelTest, OutsideDevelopmentBuildsThePanelHidesForGood) {
    // The build kind has to be set before Start, because the panel decides during the launch
    // whether to hide.
    engine::Device::SetDevelopmentBuild(false);
    Start();
    EXPECT_TRUE(panel->IsHiddenForGood());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The open key is tried as well, since hiding the object alone would not show that the
    // shortcut is dead. The game canvas must stay on too, because opening would have hidden it.
    launcher_->engine().input().QueueKey(engine::KeyCode::F1, true);
    RunSeconds(1.0f / 30.0f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(GameObject::Find("UI")->GetComponent<engine::Canvas>()->enabled());
}

}  // namespace
