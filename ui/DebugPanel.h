#pragma once
// The developer panel: cheats and switches for testing, in development builds only. Most
// of its actions are static events that the feature classes answer; a few act directly
// (money, the save, the tuning switches, device settings, the fireworks show).
//
// Its controls are plain widgets under the panel's object with no canvas of their own: the
// window draws them in its own overlay, the sim presses them by field name.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"

namespace engine {
class Button;
class Canvas;
class Dropdown;
class GameObject;
class InputField;
class Material;
class ParticleSystem;
class Slider;
class Toggle;
}  // namespace engine
class PlayerSave;
struct GameData;

class DebugPanel : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using OnCheatPrestige = engine::StaticEvent<>;
    using OnIdleEarningCheat = engine::StaticEvent<int>;
    using OnBooleanChanged = engine::StaticEvent<bool>;

    static inline NoArg onParkLevelUp{"DebugPanel.onParkLevelUp"};
    static inline OnCheatPrestige onCheatPrestige{"DebugPanel.onCheatPrestige"};
    // Pretend this many seconds were spent away.
    static inline OnIdleEarningCheat& onIdleEarningCheat = ParkEvents::onIdleEarningCheat;
    static inline NoArg onCheatQuest{"DebugPanel.onCheatQuest"};
    static inline NoArg onIAPDailyRewardNextDay{"DebugPanel.onIAPDailyRewardNextDay"};
    static inline NoArg onCheatEarningCurrency{"DebugPanel.onCheatEarningCurrency"};
    // isTrue: hide the state labels.
    static inline OnBooleanChanged& onBoatDebugStateChange = ParkEvents::onBoatDebugStateChange;
    static inline OnBooleanChanged& onVisitorDebugStateChange = ParkEvents::onVisitorDebugStateChange;
    static inline OnBooleanChanged& onStructureDebugStateChange = ParkEvents::onStructureDebugStateChange;
    static inline OnBooleanChanged onAutoRotateValueChanged{"DebugPanel.onAutoRotateValueChanged"};
    static inline OnBooleanChanged onFocusValueChanged{"DebugPanel.onFocusValueChanged"};

    // The one panel of the running game scene, for the window's drawing of it.
    static inline engine::Ref<DebugPanel> Instance;

    // The line the re-import button reports while no importer is set up.
    static constexpr const char* kNoImporter = "No design-spreadsheet importer is set up";
    static constexpr float kSeaShowTransparency = 0.5f;
    static constexpr float kSeaShowHue = 36.0f;
    static constexpr float kSeaRestTransparency = 0.7f;
    static constexpr float kSeaRestHue = 0.0f;

    // Scene references.
    engine::Ref<engine::GameObject> debugPanel;  // the group that shows and hides
    engine::Ref<engine::Button> debugButton;     // opens and closes it (F1 in the window)
    engine::Ref<engine::Canvas> gameCanvas;      // the game's own UI, hidden while the panel is open
    ::PlayerSave* playerSave = nullptr;
    ::GameData* gameData = nullptr;
    // The design-spreadsheet import (its SyncAll); the re-import button reports when unset.
    std::function<void()> googleDataSync;
    engine::Ref<engine::ParticleSystem> fireworks;
    engine::Ref<engine::Material> seaMaterial;

    engine::Ref<engine::InputField> currencyInputField, idleEarningInputField;
    // 0 coins, 1 gems, 2 silver tickets, 3 hearts.
    engine::Ref<engine::Dropdown> currencyTypeDropdown;
    // The notation names, index = notation.
    engine::Ref<engine::Dropdown> currencyNotationDropdown;
    // 0 seconds, 1 minutes, 2 hours.
    engine::Ref<engine::Dropdown> idleEarningDropdown;

    engine::Ref<engine::Slider> resolutionSlider, renderScaleSlider, timeScaleSlider;
    std::string resolutionText, renderScaleText, timeScaleText;
    // What the last action that has something to say said (shown under the buttons).
    std::string statusText;

    engine::Ref<engine::Toggle> useDebugLogToggle, use60fpsToggle, boatStateToggle, visitorStateToggle,
        structureStateToggle, hideSeatsByCapacityToggle, stopCameraRotationToggle, noGainExpWhenFullToggle,
        isSpawnBoatToggle, isPauseAutomaticFacilityToggle, AllowFocusFacilityToggle, toggleSkipIAP,
        toggleSkipWatchAds, toggleTapPiersBoostAllVisitors;

    engine::Ref<engine::Button> resetSaveButton, reloadGameButton, giveMeMoneyButton, parkLvUpButton,
        prestigeButton, cheatIdleEarningButton, forceSpawnOnlyOneBoatButton, skipTutorialButton,
        rewardedVideoButton, completeCurrentQuestButton, iapDailyRewardNextDayButton,
        syncFromGoogleSheetButton, fireworkButton, resetResolution, resetRenderScale, resetTimeScale;
    std::vector<engine::Ref<engine::Button>> closeButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set-up, once the scene initialiser has applied the device defaults.
    void Initialize();
    bool IsOpen() const;
    bool IsHiddenForGood() const { return hiddenForGood_; }
    bool IsFireworksRunning() const { return IsRoutineRunning(kFireworks); }

    // The buttons' actions.
    void PanelOnOff();
    void OnResetSaveButton();
    void OnReloadGameButton();
    void OnGiveMeMoneyButton();
    void OnParkLvUpButton();
    void OnPrestigeButton();
    void OnCheatIdleEarningButton();
    void OnForceSpawnOnlyOneBoatButton();
    void OnSkipTutorialButton();
    void OnRewardedVideoButton();
    void OnCompleteCurrentQuestButton();
    void OnIAPDailyRewardNextDayButton();
    void OnSyncFromGoogleSheetButton();
    void OnFireworkButton();

    // The controls by field name ("giveMeMoneyButton", "use60fpsToggle", ...): null for a
    // name that is not one of that kind.
    engine::Button* ButtonNamed(const std::string& name) const;
    engine::Toggle* ToggleNamed(const std::string& name) const;
    engine::Slider* SliderNamed(const std::string& name) const;
    engine::InputField* InputFieldNamed(const std::string& name) const;
    engine::Dropdown* DropdownNamed(const std::string& name) const;
    // Every field name of each kind, in the panel's order.
    std::vector<std::string> ButtonNames() const;
    std::vector<std::string> ToggleNames() const;

    // A whole number typed into an input field: 0 when empty, nothing when not a number.
    static bool ReadWholeNumber(const std::string& text, long long& out);

private:
    enum Slot { kFireworks };
    void BindButtons();
    void SetTogglesFromState();
    void BindToggles();
    void SetSliders();
    void OnToggle(const char* logName, bool value);
    void OnResolutionSlider(float value);
    void OnRenderScaleSlider(float value);
    void OnTimeScaleSlider(float value);
    void RestartGame();
    void Report(const std::string& line);
    engine::Routine FireworksShow();
    ::GameData* Tuning() const;

    bool hiddenForGood_ = false;
    bool initialized_ = false;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> controls_;
};
