/*
 * Reads the shop's interface objects into JSON and counts the offer panel's forced openings. State
 * looks up the shop, its list and the offer panel by path on each call, so an absent object gives
 * closed, empty or null values. The count sits in one process-wide record: Listen resets it, the
 * event handler raises it and State reads it.
 */
#include "app/sim/SimShop.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Subscription.h"
#include "engine/UIWidgets.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "store/IAPContent.h"
#include "store/IAPContentRow.h"
#include "store/IAPInfoPanel.h"
#include "store/IAPPanel.h"
#include "ui/UI_Panel.h"

using nlohmann::ordered_json;

namespace {

// Null stands for a missing text object, which keeps it apart from a text that is there but empty.
ordered_json TextOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.get();
    return t ? ordered_json(t->text) : ordered_json(nullptr);
}

ordered_json Offer(const IAPContent& view) {
    ordered_json o;
    o["uid"] = view.m_IAPContentData.UID;
    o["price"] = TextOf(view.txtNewPrice);
    const engine::GameObject* countdown = view.countdownObj.get();
    // A hidden count-down reports null, whatever its text still holds.
    o["timer"] =
        countdown && countdown->activeSelf() ? TextOf(view.txtCountdownTimer) : ordered_json(nullptr);
    return o;
}

struct Forced {
    int openings = 0;
    engine::Subscription subscription;
};

// The record is created on first use and never deleted, so its subscription is not torn down
// during program exit.
Forced& ForcedOpenings() {
    static Forced* forced = new Forced();
    return *forced;
}

}  // namespace

void SimShop::Listen() {
    Forced& f = ForcedOpenings();
    f.openings = 0;
    // The impression of a forced opening is raised once the panel is shown.
    f.subscription =
        IAPInfoPanel::onForceImpression.Subscribe([](const std::string&) { ++ForcedOpenings().openings; });
}

ordered_json SimShop::State() {
    ordered_json s;
    engine::GameObject* root = engine::GameObject::Find("UI/IAPPanel");
    const IAPPanel* shop = root ? root->GetComponent<IAPPanel>() : nullptr;
    const UI_Panel* panel = shop ? shop->uiPanel.get() : nullptr;
    s["open"] = panel && panel->IsShown();
    ordered_json groups = ordered_json::object();
    engine::GameObject* list = engine::GameObject::Find("UI/IAPPanel/Body/List");
    // Stands in for the children of a missing list, so the loop below runs zero times and the
    // groups stay an empty object.
    static const std::vector<engine::Transform*> kNone;
    for (engine::Transform* group : list ? list->transform().children() : kNone) {
        if (!group->gameObject()->activeSelf()) continue;
        ordered_json offers = ordered_json::array();
        for (engine::Transform* item : group->children()) {
            engine::GameObject* go = item->gameObject();
            if (!go->activeSelf() || go->IsDestroying()) continue;
            // A row holds its offer views as children, while other items are a view themselves;
            // both end up in the same flat array, in list order.
            if (go->GetComponent<IAPContentRow>()) {
                for (engine::Transform* v : item->children()) {
                    const auto* view = v->gameObject()->GetComponent<IAPContent>();
                    if (view && v->gameObject()->activeSelf()) offers.push_back(Offer(*view));
                }
            } else if (const auto* view = go->GetComponent<IAPContent>()) {
                offers.push_back(Offer(*view));
            }
        }
        groups[group->gameObject()->name()] = offers;
    }
    s["groups"] = groups;

    ordered_json info = nullptr;
    engine::GameObject* infoRoot = engine::GameObject::Find("UI/IAPInfoPanel");
    const IAPInfoPanel* offer = infoRoot ? infoRoot->GetComponent<IAPInfoPanel>() : nullptr;
    const UI_Panel* infoPanel = offer ? offer->uiPanel.get() : nullptr;
    // The data is checked along with the panel because the fields below dereference it.
    if (infoPanel && infoPanel->IsShown() && offer->m_IAPContentData()) {
        info = ordered_json::object();
        info["uid"] = offer->m_IAPContentData()->UID;
        info["header"] = TextOf(offer->txtHeader);
        info["price"] = TextOf(offer->txtRealPrice);
        const engine::GameObject* countdown = offer->objCountdown.get();
        info["timer"] =
            countdown && countdown->activeSelf() ? TextOf(offer->txtCountdownTimer) : ordered_json(nullptr);
        info["forced"] = offer->isForceShow;
    }
    s["info"] = info;
    s["forcedOpenings"] = ForcedOpenings().openings;
    ordered_json seen = ordered_json::array();
    // These come from the save and the count above from this launch, so the two need not agree.
    for (const auto& d : GameLauncher::playerSave().data.unseenInventory.forceShowIAPInfoData.datas)
        seen.push_back(d.uid);
    s["forcedSeen"] = seen;
    return s;
}
