/*
 * Builds the developer panel as plain game objects carrying widget components and stores each one
 * in a field of DebugPanel. The opening button sits on the root, and the remaining controls sit in
 * a group that starts hidden. The panel also gets the save, the design data, a test burst of
 * fireworks and the sea's material. The sea is looked up by name, so the order of the scene's
 * builders matters.
 */
#include "scenes/DebugPanelBuilder.h"

#include <string>

#include "data/DesignData.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/UIWidgets.h"
#include "scenes/BoosterBuilder.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "ui/DebugPanel.h"
#include "ui/DesignSheetReimport.h"

namespace {

using engine::GameObject;

// Makes a child with just the requested component; size and position are not set, nor is a canvas
// needed.
template <class T>
T* Control(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, &parent->transform())->AddComponent<T>();
}

engine::Slider* UnitSlider(const std::string& name, GameObject* parent, float min, float max) {
    auto* s = Control<engine::Slider>(name, parent);
    s->minValue = min;
    s->maxValue = max;
    // One is the neutral value and must lie within the range given; it does for the three sliders
    // made below, where it is the upper end for the resolution.
    s->value = 1.0f;
    return s;
}

// A bare burst at the same place as the park's show. There is no Fireworks component on it, so the
// panel is handed the sea's material separately.
engine::ParticleSystem* TestFireworks() {
    GameObject* show = GameObject::Create("DebugFireworks");
    show->transform().SetLocalPosition({60, 25, -40});
    return BoosterBuilder::FireworksBurst(show->transform());
}

}  // namespace

void DebugPanelBuilder::Build(GameSceneContext& context) {
    GameObject* root = GameObject::Create("DebugPanel");
    auto* panel = root->AddComponent<DebugPanel>();
    panel->playerSave = &GameLauncher::playerSave();
    panel->gameData = &DesignData::gameData();
    // Called after the save and the game data are set on the panel it receives.
    DesignSheetReimport::Attach(*panel, GameLauncher::dataFolder());
    // Without a canvas in the context the field is simply left unset.
    if (context.canvas) panel->gameCanvas = context.canvas->gameObject()->GetComponent<engine::Canvas>();
    panel->fireworks = TestFireworks();
    // Finds the sea only if BoosterBuilder has already run; otherwise seaMaterial stays unset and
    // nothing reports it.
    if (GameObject* sea = GameObject::Find("Sea")) panel->seaMaterial = sea->GetComponent<engine::Material>();

    // A child of the root, not of the group, so it stays active while the controls are hidden.
    panel->debugButton = Control<engine::Button>("debugButton", root);
    GameObject* group = GameObject::Create("Panel", &root->transform());
    panel->debugPanel = group;

    panel->currencyInputField = Control<engine::InputField>("currencyInputField", group);
    auto* type = Control<engine::Dropdown>("currencyTypeDropdown", group);
    // Keep the order when editing: a dropdown's choice is a position in this list.
    type->options = {"Coins", "Gems", "Silver tickets", "Hearts"};
    panel->currencyTypeDropdown = type;
    // Gets no options here, unlike the currency type and idle earning dropdowns.
    panel->currencyNotationDropdown = Control<engine::Dropdown>("currencyNotationDropdown", group);
    panel->idleEarningInputField = Control<engine::InputField>("idleEarningInputField", group);
    auto* unit = Control<engine::Dropdown>("idleEarningDropdown", group);
    unit->options = {"Seconds", "Minutes", "Hours"};
    panel->idleEarningDropdown = unit;

    panel->resolutionSlider = UnitSlider("resolutionSlider", group, 0.25f, 1.0f);
    panel->renderScaleSlider = UnitSlider("renderScaleSlider", group, 0.25f, 2.0f);
    // The one slider that reaches 0, which brings scaled time to a halt; the others stop at 0.25.
    panel->timeScaleSlider = UnitSlider("timeScaleSlider", group, 0.0f, 10.0f);

    // Creates the toggle under the group and stores it in the field passed by reference. The
    // object's name repeats the field's name, so a control can be found by it.
    auto bindToggle = [&](engine::Ref<engine::Toggle>& field, const char* name) {
        field = Control<engine::Toggle>(name, group);
    };
    bindToggle(panel->useDebugLogToggle, "useDebugLogToggle");
    bindToggle(panel->use60fpsToggle, "use60fpsToggle");
    bindToggle(panel->boatStateToggle, "boatStateToggle");
    bindToggle(panel->visitorStateToggle, "visitorStateToggle");
    bindToggle(panel->structureStateToggle, "structureStateToggle");
    bindToggle(panel->hideSeatsByCapacityToggle, "hideSeatsByCapacityToggle");
    bindToggle(panel->stopCameraRotationToggle, "stopCameraRotationToggle");
    bindToggle(panel->noGainExpWhenFullToggle, "noGainExpWhenFullToggle");
    bindToggle(panel->isSpawnBoatToggle, "isSpawnBoatToggle");
    bindToggle(panel->isPauseAutomaticFacilityToggle, "isPauseAutomaticFacilityToggle");
    bindToggle(panel->AllowFocusFacilityToggle, "AllowFocusFacilityToggle");
    bindToggle(panel->toggleSkipIAP, "toggleSkipIAP");
    bindToggle(panel->toggleSkipWatchAds, "toggleSkipWatchAds");
    bindToggle(panel->toggleTapPiersBoostAllVisitors, "toggleTapPiersBoostAllVisitors");

    // Same pattern as bindToggle, for buttons.
    auto button = [&](engine::Ref<engine::Button>& field, const char* name) {
        field = Control<engine::Button>(name, group);
    };
    button(panel->giveMeMoneyButton, "giveMeMoneyButton");
    button(panel->cheatIdleEarningButton, "cheatIdleEarningButton");
    button(panel->parkLvUpButton, "parkLvUpButton");
    button(panel->prestigeButton, "prestigeButton");
    button(panel->completeCurrentQuestButton, "completeCurrentQuestButton");
    button(panel->iapDailyRewardNextDayButton, "iapDailyRewardNextDayButton");
    button(panel->forceSpawnOnlyOneBoatButton, "forceSpawnOnlyOneBoatButton");
    button(panel->rewardedVideoButton, "rewardedVideoButton");
    button(panel->fireworkButton, "fireworkButton");
    button(panel->skipTutorialButton, "skipTutorialButton");
    button(panel->syncFromGoogleSheetButton, "syncFromGoogleSheetButton");
    button(panel->reloadGameButton, "reloadGameButton");
    button(panel->resetSaveButton, "resetSaveButton");
    button(panel->resetResolution, "resetResolution");
    button(panel->resetRenderScale, "resetRenderScale");
    button(panel->resetTimeScale, "resetTimeScale");
    // closeButton is a list, so the button is appended rather than assigned.
    panel->closeButton.emplace_back(Control<engine::Button>("closeButton", group));
    // Hides the controls in one step through their common parent.
    group->SetActive(false);
}
