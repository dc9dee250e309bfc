/*
 * Works and reports the skin view through the objects a player would use. The view has two stages,
 * the rides' markers and then one ride's list, so Skins must have opened a ride before Skin can
 * find an entry. Presses go through SimPlayer, whose error text is passed back to the caller.
 * State combines three sources: the panel for what is on screen, the ride models for what is worn,
 * and the save for what is stored and owned.
 */
#include "app/sim/SimSkins.h"

#include <algorithm>

#include "app/sim/SimPlayer.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/Skins.h"
#include "park/SkinsData.h"
#include "park/Structures.h"
#include "park/World.h"
#include "rewards/SkinsContent.h"
#include "rewards/SkinsPanel.h"
#include "rewards/SkinsSelect.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"

using nlohmann::ordered_json;

namespace {

constexpr const char* kSkinsButton = "UI/MainMenu/bottomWidget/MoreButtons/skinsButton";

// Null when the scene has no such object or the object lacks the component, so callers check
// before use.
SkinsPanel* Panel() {
    engine::GameObject* go = engine::GameObject::Find("UI/SkinsPanel");
    return go ? go->GetComponent<SkinsPanel>() : nullptr;
}

// Looks at the whole parent chain: an object that is switched on under a hidden parent does not
// count as shown.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// The skin the ride's model is now.
std::string Worn(const Structures& ride) {
    // Empty when the ride has no skins, no model or no skin data on the model.
    if (!ride.skins || !ride.skins->model) return {};
    const auto* data = ride.skins->model->GetComponent<SkinsData>();
    return data && data->structuresSkinsData ? data->structuresSkinsData->uniqueID : std::string();
}

// As a player scrolls a long list: the entry's card is brought wholly into the view (to its
// middle) unless it is shown whole already, so that a click can reach its button.
void ScrollIntoView(const SkinsPanel& panel, size_t index) {
    engine::ScrollRect* scroll = panel.listScroll.get();
    const auto* view = scroll ? scroll->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const SkinsContent* entry = panel.skinsSelectorLists[index].get();
    const auto* card = entry ? entry->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!view || !card) return;
    const float height = card->sizeDelta.y;
    // The height of the whole list: ten cards 100 high at a step of 120 take 9 * 120 + 100 = 1180.
    // In a view 400 high the overflow is 780.
    const float extent = panel.contentStep * static_cast<float>(panel.skinsSelectorLists.size() - 1) + height;
    const float overflow = extent - view->sizeDelta.y;
    // Everything fits, so there is nothing to scroll; this also keeps the division at the end away
    // from zero.
    if (overflow <= 0) return;
    const float top = panel.contentStep * static_cast<float>(index);
    // The normalized position is 1 at the top and 0 at the bottom, while the offset is measured
    // down from the top, hence the inversion.
    const float offset = overflow * (1.0f - std::clamp(scroll->verticalNormalizedPosition, 0.0f, 1.0f));
    if (top >= offset && top + height <= offset + view->sizeDelta.y) return;
    // Centres the card, held within the scroll range since the first and last cards cannot reach
    // the middle. With the sizes above, index 5 has its top at 600, so the wanted offset is 600 -
    // 150 = 450 and the position 1 - 450 / 780, about 0.42.
    const float wanted = std::clamp(top - (view->sizeDelta.y - height) * 0.5f, 0.0f, overflow);
    scroll->verticalNormalizedPosition = 1.0f - wanted / overflow;
}

}  // namespace

ordered_json SimSkins::State() {
    ordered_json s;
    PlayerSave& save = GameLauncher::playerSave();
    SkinsPanel* panel = Panel();
    s["selecting"] = SkinsPanel::IsSkinsSelecting();
    ordered_json view = nullptr, ride = nullptr;
    ordered_json entries = ordered_json::array();
    // The view, ride and entries keep their null and empty defaults while the view is closed. The
    // view also stays null when it is open but neither the list nor the markers are shown.
    if (panel && SkinsPanel::IsSkinsSelecting()) {
        if (Shown(panel->skinsSelectorListPanel)) {
            view = "list";
            if (panel->lastTapStructures) ride = panel->lastTapStructures->GetStructureData().uniqueID;
            for (const auto& entry : panel->skinsSelectorLists) {
                if (!entry || !entry->structuresSkinsData) continue;
                ordered_json e;
                e["uid"] = entry->structuresSkinsData->uniqueID;
                e["state"] = SkinsContent::StateName(entry->GetState());
                entries.push_back(e);
            }
        } else if (Shown(panel->groupSkinsSelector)) {
            view = "markers";
        }
    }
    s["view"] = view;
    s["ride"] = ride;
    s["entries"] = entries;
    s["unseen"] = save.data.skinsInventory.GetUnseenCount();
    ordered_json rides = ordered_json::object();
    if (panel && panel->world) {
        // Rides are reported whether or not the view is open. The worn skin is read from the model
        // and the saved one from the save, so a script can check that they match.
        for (Structures* r : panel->world->GetWorldStructures()) {
            const StructuresData& data = r->GetStructureData();
            ordered_json entry;
            entry["worn"] = Worn(*r);
            auto saved = save.data.inventorySaveStructures.GetSkin(data.uniqueID);
            entry["saved"] = saved ? ordered_json(*saved) : ordered_json(nullptr);
            ordered_json owned = ordered_json::array();
            for (const StructuresSkinsData* skin : data.skinsDatas) {
                if (skin && save.data.skinsInventory.IsBoughtSkin(skin->uniqueID))
                    owned.push_back(skin->uniqueID);
            }
            entry["owned"] = owned;
            rides[data.uniqueID] = entry;
        }
    }
    s["rides"] = rides;
    return s;
}

std::string SimSkins::Skins(const std::string& word) {
    SkinsPanel* panel = Panel();
    if (!panel) return "no skin view in this scene";
    if (word == "close") {
        if (!SkinsPanel::IsSkinsSelecting()) return "the skin view is not open";
        // The panel has several close buttons; the first one visible at this moment is pressed.
        for (const auto& button : panel->closeButtons) {
            if (button && button->gameObject()->activeInHierarchy()) return SimPlayer::Press(*button);
        }
        return "no close button is shown (the camera is still coming back: run 2)";
    }
    // The menu button is pressed only when the view is closed, so a second call with the markers
    // up goes straight to the marker.
    if (!SkinsPanel::IsSkinsSelecting()) {
        if (std::string error = SimPlayer::Click(kSkinsButton); !error.empty()) return error;
    }
    if (Shown(panel->skinsSelectorListPanel))
        return "a ride's skins are listed: press UI/SkinsPanel/Body/ListPanel/backButton and run 2 first";
    if (!Shown(panel->groupSkinsSelector))
        return "the markers are not shown (the camera is still coming back: run 2)";
    for (const auto& select : panel->skinsSelectors) {
        // A marker without a ride or a button is passed over, which ends in the same "no marker"
        // reason as an unknown ride.
        if (!select || !select->structures || !select->tapButton) continue;
        if (select->structures->GetStructureData().uniqueID != word) continue;
        return SimPlayer::Press(*select->tapButton);
    }
    return "no marker for a ride " + word;
}

std::string SimSkins::Skin(const std::string& action, const std::string& uid) {
    if (action != "buy" && action != "wear") return "expected buy or wear";
    SkinsPanel* panel = Panel();
    if (!panel || !Shown(panel->skinsSelectorListPanel))
        return "no ride's skins are listed (skins UID lists them)";
    for (size_t i = 0; i < panel->skinsSelectorLists.size(); ++i) {
        const auto& entry = panel->skinsSelectorLists[i];
        if (!entry || !entry->structuresSkinsData || entry->structuresSkinsData->uniqueID != uid) continue;
        engine::Button* button = action == "buy" ? entry->buyButton.get() : entry->useButton.get();
        if (!button) return "the entry of " + uid + " has no button";
        // Checked before scrolling, so a refused request leaves the list where it was. The entry's
        // state goes into the reason.
        if (!button->gameObject()->activeInHierarchy())
            return uid + " is " + SkinsContent::StateName(entry->GetState()) + ": it cannot be " +
                   (action == "buy" ? "bought" : "worn");
        ScrollIntoView(*panel, i);
        return SimPlayer::Press(*button);
    }
    return "the listed ride has no skin " + uid;
}
