/*
 * Runs a panel of cheats and settings inside the game. Awake waits for the scene's onInitialize
 * event; Initialize then sets the shown values and binds the controls, each value before its
 * listener so that set-up doesn't trigger the panel's own handlers. The button and toggle tables
 * serve both the binding and the lookups by name. Several cheats only raise an event, while others
 * call the save, the data controller or the ad manager. Start shuts the panel off for good outside
 * development builds, and Initialize, Update and IsOpen check that flag.
 */
#include "ui/DebugPanel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "core/LoadingHandler.h"
#include "core/SceneNameController.h"
#include "core/SuperBigFloat.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/SceneInitializeGameScene.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"

namespace {

using ButtonField = engine::Ref<engine::Button> DebugPanel::*;
using ToggleField = engine::Ref<engine::Toggle> DebugPanel::*;

// One row per button: the name ButtonNamed answers to, the member that holds the button and the
// handler for a click. A null action means BindButtons attaches a handler of its own for that
// button.
struct NamedButton {
    const char* name;
    ButtonField field;
    void (DebugPanel::*action)();
};

// In the panel's order; the open button and the close buttons toggle the panel.
const NamedButton kButtons[] = {
    {"debugButton", &DebugPanel::debugButton, &DebugPanel::PanelOnOff},
    {"giveMeMoneyButton", &DebugPanel::giveMeMoneyButton, &DebugPanel::OnGiveMeMoneyButton},
    {"cheatIdleEarningButton", &DebugPanel::cheatIdleEarningButton, &DebugPanel::OnCheatIdleEarningButton},
    {"parkLvUpButton", &DebugPanel::parkLvUpButton, &DebugPanel::OnParkLvUpButton},
    {"prestigeButton", &DebugPanel::prestigeButton, &DebugPanel::OnPrestigeButton},
    {"completeCurrentQuestButton", &DebugPanel::completeCurrentQuestButton,
     &DebugPanel::OnCompleteCurrentQuestButton},
    {"iapDailyRewardNextDayButton", &DebugPanel::iapDailyRewardNextDayButton,
     &DebugPanel::OnIAPDailyRewardNextDayButton},
    {"forceSpawnOnlyOneBoatButton", &DebugPanel::forceSpawnOnlyOneBoatButton,
     &DebugPanel::OnForceSpawnOnlyOneBoatButton},
    {"rewardedVideoButton", &DebugPanel::rewardedVideoButton, &DebugPanel::OnRewardedVideoButton},
    {"fireworkButton", &DebugPanel::fireworkButton, &DebugPanel::OnFireworkButton},
    {"skipTutorialButton", &DebugPanel::skipTutorialButton, &DebugPanel::OnSkipTutorialButton},
    {"syncFromGoogleSheetButton", &DebugPanel::syncFromGoogleSheetButton,
     &DebugPanel::OnSyncFromGoogleSheetButton},
    {"reloadGameButton", &DebugPanel::reloadGameButton, &DebugPanel::OnReloadGameButton},
    {"resetSaveButton", &DebugPanel::resetSaveButton, &DebugPanel::OnResetSaveButton},
    {"resetResolution", &DebugPanel::resetResolution, nullptr},
    {"resetRenderScale", &DebugPanel::resetRenderScale, nullptr},
    {"resetTimeScale", &DebugPanel::resetTimeScale, nullptr},
};

// One row per toggle. name is for lookups; logName is both the text that gets logged and the key
// OnToggle compares. If it is changed here but not in OnToggle, the toggle still logs but no
// longer changes anything.
struct NamedToggle {
    const char* name;
    const char* logName;
    ToggleField field;
};

const NamedToggle kToggles[] = {
    {"useDebugLogToggle", "ToggleDebugLog", &DebugPanel::useDebugLogToggle},
    {"use60fpsToggle", "Toggle60fps", &DebugPanel::use60fpsToggle},
    {"boatStateToggle", "ToggleBoatState", &DebugPanel::boatStateToggle},
    {"visitorStateToggle", "ToggleVisitorState", &DebugPanel::visitorStateToggle},
    {"structureStateToggle", "ToggleStructureState", &DebugPanel::structureStateToggle},
    {"hideSeatsByCapacityToggle", "ToggleHideSeatsByCapacity", &DebugPanel::hideSeatsByCapacityToggle},
    {"stopCameraRotationToggle", "ToggleCameraAutoRotation", &DebugPanel::stopCameraRotationToggle},
    {"noGainExpWhenFullToggle", "ToggleNoGainExpWhenFull", &DebugPanel::noGainExpWhenFullToggle},
    {"isSpawnBoatToggle", "ToggleSpawnBoat", &DebugPanel::isSpawnBoatToggle},
    {"isPauseAutomaticFacilityToggle", "TogglePauseAutomaticFacility",
     &DebugPanel::isPauseAutomaticFacilityToggle},
    {"AllowFocusFacilityToggle", "ToggleAllowFocusFacility", &DebugPanel::AllowFocusFacilityToggle},
    {"toggleSkipIAP", "ToggleSkipIAP", &DebugPanel::toggleSkipIAP},
    {"toggleSkipWatchAds", "ToggleSkipWatchAds", &DebugPanel::toggleSkipWatchAds},
    {"toggleTapPiersBoostAllVisitors", "ToggleTapPiersBoostAllVisitors",
     &DebugPanel::toggleTapPiersBoostAllVisitors},
};

const char* FlagText(bool on) {
    return on ? "True" : "False";
}

template <class T>
T* Get(const engine::Ref<T>& ref) {
    return ref.get();
}

}  // namespace

::GameData* DebugPanel::Tuning() const {
    // A GameData set on the panel itself takes precedence over the shared one.
    if (gameData) return gameData;
    return GameServices::Tuning();
}

void DebugPanel::Awake() {
    Instance = this;
    // The controls stay unbound until this event arrives, and each further event binds them again
    // from scratch.
    subscriptions_.push_back(SceneInitializeGameScene::onInitialize.Subscribe([this] { Initialize(); }));
}

void DebugPanel::Start() {
    // Outside development builds the panel is never shown and takes no key.
    if (!engine::Device::isDevelopmentBuild()) {
        // The subscription made in Awake stays live on an inactive object, so without this flag a
        // later onInitialize would switch the open button back on.
        hiddenForGood_ = true;
        if (engine::GameObject* group = debugPanel.get()) group->SetActive(false);
        // PanelOnOff disables the game canvas while the panel is open. With the panel gone nothing
        // here could enable it again, so it is enabled now.
        if (engine::Canvas* canvas = gameCanvas.get()) canvas->SetEnabled(true);
        gameObject()->SetActive(false);
    }
}

void DebugPanel::Update() {
    if (hiddenForGood_ || !engine::Input::GetKeyDown(engine::KeyCode::F1)) return;
    // The key goes through the button's click, so it takes the same path as a tap and reaches
    // PanelOnOff only once Initialize has bound the button.
    if (engine::Button* open = debugButton.get()) open->Click();
}

void DebugPanel::OnDestroy() {
    subscriptions_.clear();
    controls_.clear();
    // The object may be destroyed in the middle of a firework show, before the routine has eased
    // the sea back. The material would then keep the show's look for as long as it lives on.
    if (engine::Material* sea = seaMaterial.get()) {
        sea->SetFloat("_Transparency", kSeaRestTransparency);
        sea->SetFloat("_Hue", kSeaRestHue);
    }
    // Another panel's Awake may have taken over Instance by now, and that one must stay.
    if (Instance.get() == this) Instance.reset();
}

bool DebugPanel::IsOpen() const {
    engine::GameObject* group = debugPanel.get();
    // Reads the same switch that PanelOnOff flips.
    return !hiddenForGood_ && group && group->activeSelf();
}

// ---- set-up ------------------------------------------------------------------------------

void DebugPanel::Initialize() {
    if (hiddenForGood_) return;
    if (engine::GameObject* group = debugPanel.get()) group->SetActive(false);
    if (engine::Button* open = debugButton.get()) open->gameObject()->SetActive(true);
    if (::GameData* g = Tuning()) {
        // The two skip flags are cleared at each set-up, before SetTogglesFromState copies them to
        // the toggles; the other flags keep their values.
        g->data.isAlwaysSkipIAP = false;
        g->data.isAlwaysSkipWatchAds = false;
    }
    // A second world in the same scene binds afresh rather than twice.
    controls_.clear();
    BindButtons();
    SetTogglesFromState();
    BindToggles();
    SetSliders();
    if (engine::Dropdown* notation = currencyNotationDropdown.get()) {
        // The order of the names matters, because OnGiveMeMoneyButton passes the chosen index on
        // as the notation.
        notation->options = SuperBigFloat::NotationNames();
        // An index that doesn't fit the new list falls back to the first notation.
        if (notation->value < 0 || notation->value >= static_cast<int>(notation->options.size()))
            notation->value = 0;
    }
    initialized_ = true;
}

void DebugPanel::BindButtons() {
    for (const NamedButton& b : kButtons) {
        engine::Button* button = Get(this->*b.field);
        // The three reset buttons have no action in the table and get their handlers further down.
        if (!button || !b.action) continue;
        auto action = b.action;
        controls_.push_back(button->onClick.Subscribe([this, action] { (this->*action)(); }));
    }
    // PanelOnOff flips the current state, so one handler serves for opening and for closing.
    for (const auto& ref : closeButton) {
        if (engine::Button* close = ref.get())
            controls_.push_back(close->onClick.Subscribe([this] { PanelOnOff(); }));
    }
    // The slider reference is taken by value because the click handler outlives this call. It is
    // resolved at the time of the click, so a slider that is gone by then is skipped.
    auto reset = [this](const engine::Ref<engine::Button>& button, engine::Ref<engine::Slider> slider,
                        const char* line) {
        if (engine::Button* b = button.get()) {
            controls_.push_back(b->onClick.Subscribe([slider, line] {
                engine::Debug::Log(line);
                // 1 is the neutral position of all three sliders: the size held in oriWidth and
                // oriHeight, a render scale of 1 and normal speed.
                if (engine::Slider* s = slider.get()) s->SetValue(1.0f);
            }));
        }
    };
    reset(resetResolution, resolutionSlider, "OnResetResolution");
    reset(resetRenderScale, renderScaleSlider, "OnResetRenderScale");
    reset(resetTimeScale, timeScaleSlider, "OnResetTimeScale");
}

void DebugPanel::SetTogglesFromState() {
    auto set = [](const engine::Ref<engine::Toggle>& toggle, bool on) {
        // Setting the switch without notifying keeps OnToggle from logging and applying a value
        // that is already in force.
        if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
    };
    set(useDebugLogToggle, engine::Debug::logEnabled());
    set(use60fpsToggle, engine::Device::targetFrameRate() == 60);
    ::GameData* g = Tuning();
    if (g) {
        const auto& d = g->data;
        set(boatStateToggle, d.isHideBoatsStateText);
        set(visitorStateToggle, d.isHideVisitorsStateText);
        set(structureStateToggle, d.isHideStructuresStateText);
        set(hideSeatsByCapacityToggle, d.isHideSeatMatchCapacity);
        set(stopCameraRotationToggle, d.isCameraAutoRotation);
        set(noGainExpWhenFullToggle, d.isNoGainExpWhenFull);
        set(isSpawnBoatToggle, d.isSpawnBoat);
        set(isPauseAutomaticFacilityToggle, d.isPauseAutomaticFacility);
        set(AllowFocusFacilityToggle, d.allowFocusFacility);
        set(toggleSkipIAP, d.isAlwaysSkipIAP);
        set(toggleSkipWatchAds, d.isAlwaysSkipWatchAds);
        set(toggleTapPiersBoostAllVisitors, d.isTapPiersBoostAllVisitors);
        // Listeners for camera rotation and facility focus are told the stored values now;
        // otherwise they would hear nothing until someone flips the toggle.
        onAutoRotateValueChanged.Invoke(d.isCameraAutoRotation);
        onFocusValueChanged.Invoke(d.allowFocusFacility);
    } else {
        // Only the log and frame-rate toggles have been set by this point; the others stay as they
        // were.
        engine::Debug::Log("DebugPanel: no GameData");
    }
}

void DebugPanel::BindToggles() {
    for (const NamedToggle& t : kToggles) {
        engine::Toggle* toggle = Get(this->*t.field);
        if (!toggle) continue;
        // Only the pointer is copied into the handler. It refers to a string literal, which lives
        // as long as the program does.
        const char* logName = t.logName;
        controls_.push_back(
            toggle->onValueChanged.Subscribe([this, logName](bool v) { OnToggle(logName, v); }));
    }
}

// Picks the effect by logName in three stages: first the settings that need no game data, then the
// two that go through the data controller, then the flags written straight into GameData. The
// early returns let the first group work even when the services behind the others are missing.
void DebugPanel::OnToggle(const char* logName, bool value) {
    const std::string line = fmt::format("{} >> value: {}", logName, FlagText(value));
    const std::string name = logName;
    if (name == "ToggleDebugLog") {
        // Said while the log still listens, whichever way it goes.
        if (!value) engine::Debug::Log(line);
        engine::Debug::SetLogEnabled(value);
        if (value) engine::Debug::Log(line);
        return;
    }
    engine::Debug::Log(line);
    if (name == "Toggle60fps") {
        // Off means 30. SetTogglesFromState shows the toggle as on only at exactly 60, so any
        // other rate reads as off.
        engine::Device::SetTargetFrameRate(value ? 60 : 30);
        return;
    }
    GameDataController* gdc = GameServices::Owner();
    // These two changes are handed to the controller instead of being written to the flags here,
    // and the controller needs its own gameData; the one Tuning returns isn't enough.
    if (name == "ToggleSpawnBoat" || name == "TogglePauseAutomaticFacility") {
        if (!gdc || !gdc->gameData) {
            engine::Debug::Log("DebugPanel: no GameDataController");
            return;
        }
        if (name == "ToggleSpawnBoat")
            gdc->SetSpawnBoat(value);
        else
            gdc->SetAutomaticFacility(value);
        return;
    }
    ::GameData* g = Tuning();
    if (!g) {
        engine::Debug::Log("DebugPanel: no GameData");
        return;
    }
    auto& d = g->data;
    if (name == "ToggleBoatState") {
        // The flag is written before the event is raised, so a listener that reads the flag sees
        // the new value.
        d.isHideBoatsStateText = value;
        onBoatDebugStateChange.Invoke(value);
    } else if (name == "ToggleVisitorState") {
        d.isHideVisitorsStateText = value;
        onVisitorDebugStateChange.Invoke(value);
    } else if (name == "ToggleStructureState") {
        d.isHideStructuresStateText = value;
        onStructureDebugStateChange.Invoke(value);
    } else if (name == "ToggleHideSeatsByCapacity") {
        // No event goes with this flag, so a change takes effect when the flag is next read.
        d.isHideSeatMatchCapacity = value;
    } else if (name == "ToggleCameraAutoRotation") {
        // On means isCameraAutoRotation is true, although the control is named
        // stopCameraRotationToggle.
        d.isCameraAutoRotation = value;
        onAutoRotateValueChanged.Invoke(value);
    } else if (name == "ToggleNoGainExpWhenFull") {
        d.isNoGainExpWhenFull = value;
    } else if (name == "ToggleAllowFocusFacility") {
        d.allowFocusFacility = value;
        onFocusValueChanged.Invoke(value);
    } else if (name == "ToggleSkipIAP") {
        d.isAlwaysSkipIAP = value;
    } else if (name == "ToggleSkipWatchAds") {
        d.isAlwaysSkipWatchAds = value;
    } else if (name == "ToggleTapPiersBoostAllVisitors") {
        d.isTapPiersBoostAllVisitors = value;
    }
}

void DebugPanel::SetSliders() {
    const int oriWidth = SceneInitializeGameScene::oriWidth.get();
    if (engine::Slider* s = resolutionSlider.get()) {
        // As long as no size has been requested, the screen's own width is used.
        int width = engine::Device::requestedWidth() > 0 ? engine::Device::requestedWidth()
                                                         : engine::Device::screenWidth();
        // The slider stands for a share of the original width: 960 out of 1920 puts it at 0.5,
        // held within the slider's range. An original width of 0 would mean dividing by zero, so
        // the slider goes to 1 instead.
        s->value = oriWidth > 0 ? std::clamp(static_cast<float>(width) / static_cast<float>(oriWidth),
                                             s->minValue, s->maxValue)
                                : 1.0f;
        controls_.push_back(s->onValueChanged.Subscribe([this](float v) { OnResolutionSlider(v); }));
    }
    int w = engine::Device::requestedWidth(), h = engine::Device::requestedHeight();
    resolutionText = fmt::format("Current Resoution : {}x{}", w, h);
    if (engine::Slider* s = renderScaleSlider.get()) {
        s->value = std::clamp(engine::Device::renderScale(), s->minValue, s->maxValue);
        controls_.push_back(s->onValueChanged.Subscribe([this](float v) { OnRenderScaleSlider(v); }));
    }
    // This is the device's own value, which can lie outside the range the slider was clamped to.
    renderScaleText = fmt::format("Current Render Scale : {:.2f}", engine::Device::renderScale());
    // The speed is reset, not read back, so a changed time scale doesn't carry over into the next
    // set-up.
    engine::Time::SetTimeScale(1.0f);
    if (engine::Slider* s = timeScaleSlider.get()) {
        s->value = 1.0f;
        controls_.push_back(s->onValueChanged.Subscribe([this](float v) { OnTimeScaleSlider(v); }));
    }
    timeScaleText = fmt::format("Current TimeScale : {:.2f}", 1.0f);
}

void DebugPanel::OnResolutionSlider(float value) {
    // Rounded to the nearest pixel: 1125 * 0.5 = 562.5 becomes 563, where a plain cast would give
    // 562. Width and height share one factor, which keeps the proportions to within a pixel.
    int w = static_cast<int>(std::lround(SceneInitializeGameScene::oriWidth.get() * value));
    int h = static_cast<int>(std::lround(SceneInitializeGameScene::oriHeight.get() * value));
    engine::Device::SetResolution(w, h, true);
    resolutionText = fmt::format("Current Resoution : {}x{}", w, h);
}

void DebugPanel::OnRenderScaleSlider(float value) {
    engine::Device::SetRenderScale(value);
    renderScaleText = fmt::format("Current Render Scale : {:.2f}", value);
}

void DebugPanel::OnTimeScaleSlider(float value) {
    engine::Time::SetTimeScale(value);
    timeScaleText = fmt::format("Current TimeScale : {:.2f}", value);
}

// ---- buttons -----------------------------------------------------------------------------

void DebugPanel::Report(const std::string& line) {
    // Used for refusals: the line goes into statusText as well as the log.
    engine::Debug::Log(line);
    statusText = line;
}

void DebugPanel::PanelOnOff() {
    engine::Debug::Log("PanelOnOff");
    engine::GameObject* group = debugPanel.get();
    if (!group) {
        engine::Debug::Log("DebugPanel: no debugPanel");
        return;
    }
    const bool open = !group->activeSelf();
    group->SetActive(open);
    // The panel and the game canvas are switched in opposite directions, so opening one disables
    // the other.
    if (engine::Canvas* canvas = gameCanvas.get()) canvas->SetEnabled(!open);
}

void DebugPanel::RestartGame() {
    // The destination is named before the loading scene is started.
    LoadingHandler::SceneToLoad = SceneNameController::GameScene;
    engine::SceneManager::LoadScene(SceneNameController::LoadingScene);
}

void DebugPanel::OnResetSaveButton() {
    if (!playerSave) {
        engine::Debug::Log("DebugPanel: no PlayerSave");
        return;
    }
    playerSave->DeleteSave();
    // The reload saves once more before it restarts, so the data that DeleteSave leaves in
    // playerSave is what goes into that save.
    OnReloadGameButton();
}

void DebugPanel::OnReloadGameButton() {
    if (!playerSave) {
        engine::Debug::Log("DebugPanel: no PlayerSave");
        return;
    }
    playerSave->isReadyToSave = true;
    // The restart sits in the save's callback, so the scene doesn't change until the save reports
    // back.
    playerSave->Save(false, [this] { RestartGame(); });
}

// Reads the trimmed text as one decimal integer and returns false unless all of it was used. Blank
// text counts as 0, while "12a", "1.5" and numbers too large for a long long are refused. A minus
// sign is accepted, so callers that need at least 0 have to check for that themselves.
bool DebugPanel::ReadWholeNumber(const std::string& text, long long& out) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) {
        out = 0;
        return true;
    }
    size_t e = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // from_chars doesn't accept a leading plus, so it is stepped over; a lone "+" then leaves
    // nothing to parse and fails.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    // Without the end check, "12a" would pass as 12.
    return ec == std::errc() && end == last;
}

void DebugPanel::OnGiveMeMoneyButton() {
    engine::Debug::Log("OnGiveMeMoneyButton");
    if (!playerSave) {
        engine::Debug::Log("DebugPanel: no PlayerSave");
        return;
    }
    long long amount = 0;
    // A missing or blank field reads as 0, so the gift is then 0 and not an error.
    const std::string text = currencyInputField ? currencyInputField->text : "";
    // A negative gift would take money away through the gift's own path: refused.
    if (!ReadWholeNumber(text, amount) || amount < 0) {
        Report("Not a whole number of at least 0: \"" + text + "\"");
        return;
    }
    const int notation = currencyNotationDropdown ? std::max(0, currencyNotationDropdown->value) : 0;
    // The amount passes through a float, which holds every whole number only up to 16777216;
    // 16777217 becomes 16777216.
    const SuperBigFloat gift(static_cast<float>(amount), notation);
    // The cases follow the order of the dropdown's options, so the two have to be changed
    // together. Without a dropdown the gift is soft currency.
    switch (currencyTypeDropdown ? currencyTypeDropdown->value : 0) {
        case 0:
            playerSave->GiveMeSoftCurrency(gift);
            break;
        case 1:
            playerSave->GiveMeHardCurrency(gift);
            break;
        case 2:
            playerSave->GiveMePrestigeCurrency(gift);
            break;
        case 3:
            playerSave->GiveMeHeartCurrency(gift);
            break;
        default:
            engine::Debug::Log("DebugPanel: unknown currency type");
            return;
    }
    // The refusals above return early, so listeners hear this only after a gift has been handed
    // over.
    onCheatEarningCurrency.Invoke();
}

void DebugPanel::OnParkLvUpButton() {
    engine::Debug::Log("OnParkLvUpButton");
    onParkLevelUp.Invoke();
    // PanelOnOff is a flip, so calling it while the panel is closed would open it.
    if (IsOpen()) PanelOnOff();
}

void DebugPanel::OnPrestigeButton() {
    engine::Debug::Log("OnPrestigeButton");
    // Like the quest and daily-reward handlers, this only raises an event; the work is done by
    // whoever subscribes.
    onCheatPrestige.Invoke();
}

void DebugPanel::OnCheatIdleEarningButton() {
    engine::Debug::Log("OnCheatIdleEarningButton");
    long long amount = 0;
    const std::string text = idleEarningInputField ? idleEarningInputField->text : "";
    if (!ReadWholeNumber(text, amount) || amount < 0) {
        Report("Not a whole number of at least 0: \"" + text + "\"");
        return;
    }
    // Seconds in each unit, in the dropdown's order: 3 with the last unit gives 3 * 3600 = 10800.
    static constexpr long long kUnits[] = {1, 60, 3600};
    int unit = idleEarningDropdown ? idleEarningDropdown->value : 0;
    // Has to come before the first use of unit as an index, since kUnits has three entries.
    if (unit < 0 || unit > 2) {
        engine::Debug::Log("DebugPanel: unknown time unit");
        return;
    }
    // The event carries an int: a time away past that would wrap into a negative one.
    if (amount > INT_MAX / kUnits[unit]) {
        Report("Too long a time away: at most " + std::to_string(INT_MAX) + " seconds");
        return;
    }
    // The limit was divided in the check above, not the amount multiplied, so the check itself
    // can't overflow. In hours, the most that gets through is 596523 * 3600 = 2147482800, which
    // still fits an int.
    onIdleEarningCheat.Invoke(static_cast<int>(amount * kUnits[unit]));
}

void DebugPanel::OnForceSpawnOnlyOneBoatButton() {
    engine::Debug::Log("OnForceSpawnOnlyOneBoatButton");
    GameDataController* gdc = GameServices::Owner();
    ::GameData* g = Tuning();
    // Both are needed: the controller does the spawning and the tuning data holds the distance.
    if (!gdc || !g) {
        engine::Debug::Log("DebugPanel: no GameDataController");
        return;
    }
    gdc->SpawnOnlyOneBoat(g->data.forceBoatSpawnDistance);
}

void DebugPanel::OnSkipTutorialButton() {
    engine::Debug::Log("OnSkipTuturialButton");
    if (!playerSave) {
        engine::Debug::Log("DebugPanel: no PlayerSave");
        return;
    }
    playerSave->isReadyToSave = true;
    // Set before the save so that it is part of what gets saved, and the restarted game finds the
    // tutorial done.
    playerSave->data.isTutorialSuccess = true;
    playerSave->Save(true, [this] { RestartGame(); });
}

void DebugPanel::OnRewardedVideoButton() {
    engine::Debug::Log("OnRewardedVideoButton");
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("DebugPanel: no AdManager");
        return;
    }
    // The result callback is empty, so this shows the video without giving a reward here.
    ads->ShowRewardedVideo([](bool) {});
}

void DebugPanel::OnCompleteCurrentQuestButton() {
    engine::Debug::Log("OnCompleteCurrentQuestButton");
    onCheatQuest.Invoke();
}

void DebugPanel::OnIAPDailyRewardNextDayButton() {
    engine::Debug::Log("OnIAPDailyRewardNextDayButton");
    onIAPDailyRewardNextDay.Invoke();
}

void DebugPanel::OnSyncFromGoogleSheetButton() {
    engine::Debug::Log("OnSyncFromGoogleSheetButton");
    // The import is a hook that may be unset; in that case the button only reports it.
    if (!googleDataSync) {
        Report(kNoImporter);
        return;
    }
    googleDataSync();
}

void DebugPanel::OnFireworkButton() {
    // A press during a running show is ignored, so two shows never drive the sea material at the
    // same time.
    if (IsFireworksRunning()) return;
    StartRoutine(kFireworks, FireworksShow());
    if (IsOpen()) PanelOnOff();
}

// Runs for the effect's duration plus one second: the sea takes its show look at the start and
// eases back during the last second. Without an effect the whole show lasts one second, and
// without a sea material only the particles play.
engine::Routine DebugPanel::FireworksShow() {
    engine::ParticleSystem* effect = fireworks.get();
    if (effect) effect->Play();
    float t = (effect ? effect->duration : 0.0f) + 1.0f;
    // This copy is tested again on each frame, so a material that goes away during the show is
    // skipped while the countdown runs on.
    engine::Ref<engine::Material> sea = seaMaterial;
    if (sea) {
        sea->SetFloat("_Transparency", kSeaShowTransparency);
        sea->SetFloat("_Hue", kSeaShowHue);
    }
    while (t > 0.0f) {
        co_await engine::NextFrame{};
        t -= engine::Time::deltaTime();
        if (t > 1.0f || !sea) continue;
        // Over the last second the sea eases back to its resting look.
        const float blend = std::clamp(1.0f - t, 0.0f, 1.0f);
        // Each step starts from the current value, not from the show's, so the pull builds up:
        // with steps of 0.1 the remaining gap is 0.9 of the full one, then 0.9 * 0.8 = 0.72. On
        // the last pass t is 0 or less, blend is 1 and the sea reaches its resting values.
        const float transparency = sea->GetFloat("_Transparency");
        const float hue = sea->GetFloat("_Hue");
        sea->SetFloat("_Transparency", transparency + (kSeaRestTransparency - transparency) * blend);
        sea->SetFloat("_Hue", hue + (kSeaRestHue - hue) * blend);
    }
}

// ---- controls by name ---------------------------------------------------------------------

engine::Button* DebugPanel::ButtonNamed(const std::string& name) const {
    // An unknown name and a known but unassigned button both give null, so the caller can't tell
    // them apart.
    for (const NamedButton& b : kButtons) {
        if (name == b.name) return Get(this->*b.field);
    }
    // The close buttons are a list outside the table; the name stands for the first of them.
    if (name == "closeButton" && !closeButton.empty()) return closeButton.front().get();
    return nullptr;
}

engine::Toggle* DebugPanel::ToggleNamed(const std::string& name) const {
    for (const NamedToggle& t : kToggles) {
        // Compares the name column, so logName strings such as "Toggle60fps" find nothing.
        if (name == t.name) return Get(this->*t.field);
    }
    return nullptr;
}

// Sliders, input fields and dropdowns have no table, so a new one must be added by hand to its
// lookup, and a slider to SetSliders as well.
engine::Slider* DebugPanel::SliderNamed(const std::string& name) const {
    if (name == "resolutionSlider") return resolutionSlider.get();
    if (name == "renderScaleSlider") return renderScaleSlider.get();
    if (name == "timeScaleSlider") return timeScaleSlider.get();
    return nullptr;
}

engine::InputField* DebugPanel::InputFieldNamed(const std::string& name) const {
    if (name == "currencyInputField") return currencyInputField.get();
    if (name == "idleEarningInputField") return idleEarningInputField.get();
    return nullptr;
}

engine::Dropdown* DebugPanel::DropdownNamed(const std::string& name) const {
    if (name == "currencyTypeDropdown") return currencyTypeDropdown.get();
    if (name == "currencyNotationDropdown") return currencyNotationDropdown.get();
    if (name == "idleEarningDropdown") return idleEarningDropdown.get();
    return nullptr;
}

// Lists the names ButtonNamed knows, in table order with the close button last, whether or not the
// buttons are assigned.
std::vector<std::string> DebugPanel::ButtonNames() const {
    std::vector<std::string> names;
    for (const NamedButton& b : kButtons) names.emplace_back(b.name);
    names.emplace_back("closeButton");
    return names;
}

std::vector<std::string> DebugPanel::ToggleNames() const {
    std::vector<std::string> names;
    // Gives the names ToggleNamed accepts, in the order of the table.
    for (const NamedToggle& t : kToggles) names.emplace_back(t.name);
    return names;
}
