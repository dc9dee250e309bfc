/*
 * Plays the player's part on the game's widgets, finding them by their object paths. The named
 * actions check that the right panel is shown, then go through Click, which finds the button, and
 * Press, which applies the tutorial's and the widget's own limits before it uses the hand or
 * clicks directly. Hold follows a path of its own because it needs game time between press and
 * release. Each action returns an empty text on success or the reason it could not be done, so the
 * checks in front of Click mostly serve to give a clearer reason.
 */
#include "app/sim/SimPlayer.h"

#include <utility>

#include "app/sim/SimHand.h"
#include "app/sim/SimTutorial.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "ui/RapidUpgrade.h"
#include "ui/UI_Panel.h"

namespace {

// Borrowed, not owned: whoever sets a hand must clear it with SetHand(nullptr) before destroying
// it. Null means that widgets are pressed directly.
SimHand* g_hand = nullptr;

// Panels the sim can open, and the menu button that opens each.
const std::pair<const char*, const char*> kOpeners[] = {
    {"UpgradePanel", "UI/MainMenu/bottomWidget/upgradePanelButton"},
    {"LevelUpPanel", "UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton"},
    {"TaskPanel", "UI/MainMenu/bottomWidget/taskButton"},
    {"QuestPanel", "UI/MainMenu/bottomWidget/MoreButtons/questButton"},
    {"CoinBoosterPanel", "UI/MainMenu/bottomWidget/MoreButtons/coinBoosterButton"},
    {"IAPPanel", "UI/MainMenu/bottomWidget/MoreButtons/iapButton"},
};

}  // namespace

bool SimPlayer::Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
}

bool SimPlayer::PanelShown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find("UI/" + name);
    // The panel's own shown state decides here, whereas Shown looks at whether the object is
    // active in the hierarchy.
    auto* panel = go ? go->GetComponent<UI_Panel>() : nullptr;
    return panel && panel->IsShown();
}

void SimPlayer::SetHand(SimHand* hand) {
    g_hand = hand;
}

SimHand* SimPlayer::Hand() {
    return g_hand;
}

std::string SimPlayer::Click(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) return "no object at " + path;
    auto* button = go->GetComponent<engine::Button>();
    if (!button) return path + " is not a button";
    return Press(*button);
}

std::string SimPlayer::Press(engine::Button& button) {
    engine::GameObject* go = button.gameObject();
    const std::string path = go->Path();
    // The tutorial is asked first, so a button it holds back is reported with its reason and not
    // as merely inactive.
    if (std::string held = SimTutorial::Blocks(go); !held.empty()) return held;
    if (!button.interactable || !engine::IsInteractableInHierarchy(button))
        return path + " is inactive or not interactable" + SimTutorial::Where();
    // The checks above apply with or without a hand, so a script meets the same refusals in both
    // cases.
    if (g_hand) return g_hand->Press(button);
    button.Click();
    return {};
}

std::string SimPlayer::Open(const std::string& panel) {
    for (const auto& [name, button] : kOpeners) {
        // Opening is a real press of the menu button, so it fails with Press's reason when that
        // button is hidden or blocked.
        if (panel == name) return Click(button);
    }
    std::string known;
    for (const auto& opener : kOpeners) known += std::string(known.empty() ? "" : ", ") + opener.first;
    return "no menu button opens " + panel + " (known: " + known + ")";
}

std::string SimPlayer::Upgrade(const std::string& uid) {
    if (!PanelShown("UpgradePanel"))
        return "the upgrade panel is not open (open UpgradePanel first)" + SimTutorial::Where();
    return Click("UI/UpgradePanel/Body/List/" + uid + "/Button");
}

std::string SimPlayer::LevelUp(bool doubled) {
    if (!PanelShown("LevelUpPanel")) {
        // The panel opens from the full-level button, so a failed press is reported as a level
        // that is not full, with the press's own reason after it.
        if (std::string e = Open("LevelUpPanel"); !e.empty()) return "the park level is not full: " + e;
    }
    const std::string body = "UI/LevelUpPanel/Body/";
    if (!doubled) {
        if (!Shown(body + "normalLevelUp"))
            return "only the doubled level-up is offered now (levelup double)";
        return Click(body + "normalLevelUp");
    }
    // Two buttons can give the doubled reward. The one without ads is taken when it is shown;
    // otherwise the other is pressed, and Click reports if that is unavailable too.
    if (Shown(body + "objDoubleRewardLevelUpNoAds/doubleRewardLevelUpNoAds"))
        return Click(body + "objDoubleRewardLevelUpNoAds/doubleRewardLevelUpNoAds");
    return Click(body + "doubleRewardLevelUp");
}

std::string SimPlayer::Collect(bool doubled) {
    if (!PanelShown("OfflinePanel")) return "no offline earnings are offered";
    return Click(std::string("UI/OfflinePanel/Body/") + (doubled ? "WatchAdsButton" : "FreeButton"));
}

std::string SimPlayer::ClaimTask(const std::string& uid) {
    if (!PanelShown("TaskPanel")) return "the task panel is not open (open TaskPanel first)";
    const std::string entry = "UI/TaskPanel/Body/List/" + uid;
    // An unlisted task and an unfinished one get different reasons; Click alone would speak only
    // of a missing object or an inactive button.
    if (!engine::GameObject::Find(entry)) return "the task panel lists no task " + uid;
    if (!Shown(entry + "/ReadyButton")) return "task " + uid + " has nothing to claim yet";
    return Click(entry + "/ReadyButton");
}

std::string SimPlayer::ClaimDaily() {
    if (!PanelShown("DailyRewardPanel")) return "no daily delivery is offered now";
    return Click("UI/DailyRewardPanel/Body/btnContinue");
}

std::string SimPlayer::ClaimQuest() {
    if (!PanelShown("QuestPanel")) return "the quest panel is not open (open QuestPanel first)";
    if (!Shown("UI/QuestPanel/Body/Claim")) return "the quest has nothing to claim yet";
    return Click("UI/QuestPanel/Body/Claim");
}

std::string SimPlayer::Prestige() {
    // A panel that is already shown is left as it is, so its menu button is not pressed a second
    // time.
    if (!PanelShown("UpgradePanel")) {
        if (std::string e = Open("UpgradePanel"); !e.empty()) return e;
    }
    if (std::string e = Click("UI/UpgradePanel/Body/List/PrestigeCard/PrestigeButton"); !e.empty())
        return "no prestige is offered: " + e;
    // No frame is run here between the two clicks, so the confirm button has to be usable as soon
    // as the first click returns.
    if (std::string e = Click("UI/PrestigeConfirmPanel/Body/Enough/confirmButton"); !e.empty())
        return "the prestige cannot be confirmed: " + e;
    return {};
}

std::string SimPlayer::Continue() {
    return Click("UI/PrestigeSuccessfulPanel/Body/continueButton");
}

std::string SimPlayer::Hold(const std::string& path, double seconds, const std::function<void(double)>& run) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) return "no object at " + path;
    auto* rapid = go->GetComponent<RapidUpgrade>();
    auto* button = go->GetComponent<engine::Button>();
    // Both components must sit on the same object: the button takes the press, and the other marks
    // it as one that can be held.
    if (!rapid || !button) return path + " has no hold-to-repeat";
    if (!go->activeInHierarchy()) return path + " is not shown" + SimTutorial::Where();
    if (std::string held = SimTutorial::Blocks(go); !held.empty()) return held;
    // The hand is given the duration and lets the time pass itself, so run is not called on this
    // path.
    if (g_hand) return g_hand->Hold(*button, seconds);
    // A refused press returns before any game time passes and needs no release.
    if (!button->PointerDown()) return path + " is not interactable";
    // The game has to run while the button is down, since the repeats can only happen between the
    // press and the release.
    run(seconds);
    button->PointerUp();
    return {};
}
