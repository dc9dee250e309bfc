/*
 * Reports the store's condition as JSON and drives it by words and button presses. State reads the
 * controller's statics, the controller in the scene, the player's save and the sandbox store.
 * Command touches only the sandbox store, so an outcome is set before the press it is meant for;
 * BuyOffer then starts a purchase through the offer's own button. No state is kept here: each call
 * searches the active scene anew.
 */
#include "app/sim/SimStore.h"

#include "app/sim/SimPlayer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "platform/SandboxStore.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "store/IAPContent.h"
#include "store/IAPController.h"
#include "ui/UI_Panel.h"

using nlohmann::ordered_json;
using platform::SandboxStore;

namespace {

// The panel an offer view stands in.
const UI_Panel* PanelOf(const engine::GameObject* go) {
    for (const engine::Transform* t = &go->transform(); t; t = t->parent()) {
        if (const auto* panel = t->gameObject()->GetComponent<UI_Panel>()) return panel;
    }
    return nullptr;
}

// Searches inactive objects too, so a controller on a hidden object is found. State reports a null
// lastFailure when there is none.
const IAPController* Controller() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        if (const auto* c = root->GetComponentInChildren<IAPController>(true)) return c;
    }
    return nullptr;
}

}  // namespace

ordered_json SimStore::State() {
    PlayerSave& save = GameLauncher::playerSave();
    ordered_json s;
    // Needs both statics, while "controller" below needs one: true there with false here means the
    // extension provider is missing.
    s["initialized"] = IAPController::m_StoreController && IAPController::m_StoreExtensionProvider;
    s["controller"] = IAPController::m_StoreController != nullptr;
    s["offlineCatalog"] = save.data.iapOfflineCatalogInventory.datas.size();
    s["outcome"] = SandboxStore::ToString(SandboxStore::purchaseOutcome());
    ordered_json pending = ordered_json::array();
    for (const auto& p : save.data.iapPurchaseInventory.pending) pending.push_back(p.uid);
    s["pending"] = pending;
    s["granted"] = save.data.iapPurchaseInventory.granted.size();
    int deferred = 0, unfinished = 0;
    for (const SandboxStore::Transaction& t : SandboxStore::Transactions()) {
        if (t.state == SandboxStore::TransactionState::Deferred) ++deferred;
        if (t.state == SandboxStore::TransactionState::Unfinished) ++unfinished;
    }
    s["deferred"] = deferred;
    s["unfinished"] = unfinished;
    s["paid"] = SandboxStore::PaidCount();
    const IAPController* controller = Controller();
    // No controller and an empty failure text both become null.
    s["lastFailure"] = controller && !controller->LastPurchaseFailure().empty()
                           ? ordered_json(controller->LastPurchaseFailure())
                           : ordered_json(nullptr);
    return s;
}

std::string SimStore::Command(const std::string& word) {
    if (word == "approve") {
        SandboxStore::ApproveDeferred();
        return {};
    }
    if (word == "decline") {
        SandboxStore::DeclineDeferred();
        return {};
    }
    // Holds no value until the parse succeeds, so the failing path must return before it is read.
    SandboxStore::PurchaseOutcome outcome;
    if (!SandboxStore::ParsePurchaseOutcome(word, outcome))
        return "expected success, fail, cancel, pending, approve or decline";
    SandboxStore::SetPurchaseOutcome(outcome);
    return {};
}

std::string SimStore::BuyOffer(const std::string& uid) {
    bool listed = false;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        for (IAPContent* view : root->GetComponentsInChildren<IAPContent>(true)) {
            // Several panels may list the same offer: a hidden view only sets `listed` and the
            // search goes on to the next one.
            if (view->m_IAPContentData.UID != uid) continue;
            listed = true;
            const UI_Panel* panel = PanelOf(view->gameObject());
            if (!panel || !panel->IsShown() || !view->gameObject()->activeInHierarchy()) continue;
            if (!view->buy) return "the view of " + uid + " has no buy button";
            return SimPlayer::Press(*view->buy);
        }
    }
    // Tells an offer that exists behind a closed panel from one with no view in the scene.
    if (listed)
        return "no shown panel offers " + uid +
               " (the shop opens with click UI/MainMenu/bottomWidget/MoreButtons/iapButton)";
    return "no panel offers " + uid +
           " (it is not on show: unlisted, bought, above the park level or expired)";
}
