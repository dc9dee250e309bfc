#include "app/sim/SimState.h"

#include <string>

#include "core/SuperBigFloat.h"
#include "data/ExperienceLevelData.h"
#include "data/StructuresData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/Bridge.h"
#include "park/GameDataController.h"
#include "park/Island.h"
#include "park/LoadingController.h"
#include "park/OfflinePanel.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/UpgradeButton.h"
#include "park/World.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "rewards/Booster.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "store/IAPController.h"
#include "ui/TutorialManager.h"
#include "ui/UI_Panel.h"

using nlohmann::ordered_json;

namespace {

ordered_json Amount(const SuperBigFloat& a) {
    ordered_json j;
    j["value"] = a.value;
    j["notation"] = a.notation;
    j["text"] = a.ToString();
    return j;
}

const char* KindOf(const Structures* s) {
    if (dynamic_cast<const Piers*>(s)) return "pier";
    if (dynamic_cast<const Bridge*>(s)) return "bridge";
    return "ride";
}

World* FindWorld() {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (engine::GameObject* root : scene.roots()) {
        if (World* w = root->GetComponentInChildren<World>(true)) return w;
    }
    return nullptr;
}

}  // namespace

ordered_json SimState::Capture(const SimStateContext& context) {
    const engine::TimeState& t = engine::Engine::Current().time();
    ordered_json s;
    s["frame"] = t.frameCount;
    s["time"] = t.time;
    s["utc"] = engine::Clock::UtcNow().ToIso8601();
    s["scene"] = engine::SceneManager::GetActiveScene().name();
    s["worldSpawned"] = context.worldSpawned;
    PlayerSave& save = GameLauncher::playerSave();
    s["isReadyToSave"] = save.isReadyToSave;
    s["inTutorial"] = TutorialManager::inTutorial.get();

    ordered_json wallet;
    wallet["soft"] = Amount(save.data.softCurrency);
    wallet["hard"] = Amount(save.data.hardCurrency);
    wallet["prestige"] = Amount(save.data.prestigeCurrency);
    wallet["heart"] = Amount(save.data.heartCurrency);
    s["wallet"] = wallet;

    ordered_json park;
    park["level"] = save.data.experience.lv;
    park["exp"] = Amount(save.data.experience.currentExp);
    park["fill"] = 0.0f;
    park["nextExp"] = nullptr;
    if (auto* go = engine::GameObject::Find("UI/LevelUpPanel")) {
        auto* panel = go->GetComponent<ExperiencePanel>();
        if (panel && panel->experience) {
            park["fill"] = panel->experience->GetCurrentEXPFillAmount();
            const ExperienceLevelData* next = panel->experience->GetNextLevel();
            park["nextExp"] = next ? ordered_json(next->experienceNeeded.ToString()) : ordered_json("MAX");
        }
    }
    s["park"] = park;

    ordered_json booster;
    booster["on"] = false;
    booster["ticksLeft"] = 0;
    if (auto* go = engine::GameObject::Find("Booster")) {
        if (auto* b = go->GetComponent<Booster>()) {
            booster["on"] = b->IsBoosting();
            booster["ticksLeft"] = b->TicksLeft();
        }
    }
    s["booster"] = booster;

    ordered_json offer = nullptr;
    if (auto* go = engine::GameObject::Find("UI/OfflinePanel")) {
        auto* panel = go->GetComponent<OfflinePanel>();
        auto* frame = go->GetComponent<UI_Panel>();
        if (panel && frame && frame->IsShown()) {
            offer = ordered_json::object();
            offer["earning"] = panel->earningText ? panel->earningText->text : "";
            offer["timePassed"] = panel->timePassedText ? panel->timePassedText->text : "";
            offer["maxMin"] = panel->maxMinText ? panel->maxMinText->text : "";
            offer["fill"] = panel->maxMinFill ? panel->maxMinFill->fillAmount : 0.0f;
        }
    }
    s["offer"] = offer;

    ordered_json rides = ordered_json::array();
    World* world = FindWorld();
    if (world) {
        for (size_t i = 0; i < world->Islands().size(); ++i) {
            Island* island = world->Islands()[i].get();
            if (!island) continue;
            for (const auto& ref : island->Structures()) {
                Structures* ride = ref.get();
                if (!ride) continue;
                const std::string& uid = ride->GetStructureData().uniqueID;
                ordered_json r;
                r["uid"] = uid;
                r["kind"] = KindOf(ride);
                r["island"] = i;
                const auto* entry = save.data.inventorySaveStructures.GetStructureSaveData(uid);
                r["lv"] = entry ? ordered_json(entry->lv) : ordered_json(nullptr);
                r["active"] = ride->gameObject()->activeSelf();
                r["locked"] = ride->IsLock();
                r["state"] = ToString(ride->GetStructuresState());
                r["path"] = ride->gameObject()->Path();
                const StructuresData& data = ride->GetStructureData();
                r["physical"] = ride->physicalQueue.size();
                r["virtual"] = ride->virtualQueue.size();
                r["playing"] = ride->playingQueue.size();
                r["capacity"] = data.Capacity();
                r["duration"] = data.Duration();
                r["ticketPrice"] = data.TicketPrice().ToString();
                r["boosting"] = ride->IsTapBoosting() || ride->IsBoosting();
                ordered_json card = nullptr;
                if (auto* cardObject = engine::GameObject::Find("UI/UpgradePanel/Body/List/" + uid)) {
                    if (auto* button = cardObject->GetComponent<UpgradeButton>()) {
                        card = ordered_json::object();
                        card["style"] = button->StyleName();
                        card["affordable"] = button->IsAffordableShown();
                    }
                }
                r["card"] = card;
                rides.push_back(r);
            }
        }
    }
    s["rides"] = rides;

    ordered_json visitors;
    visitors["current"] = world ? world->currentVisitor : 0;
    visitors["max"] = world ? world->MaximumVisitor() : 0;
    s["visitors"] = visitors;

    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    ordered_json loading = nullptr;
    for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (engine::GameObject* root : scene->roots()) {
            if (auto* lc = root->GetComponent<LoadingController>(); lc && lc->loadingProgressText)
                loading = lc->loadingProgressText->text;
        }
    }
    s["loading"] = loading;

    ordered_json store;
    store["controller"] = IAPController::m_StoreController != nullptr;
    store["offlineCatalog"] = save.data.iapOfflineCatalogInventory.datas.size();
    s["store"] = store;

    ordered_json panels = ordered_json::object();
    for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (engine::GameObject* root : scene->roots()) {
            for (UI_Panel* panel : root->GetComponentsInChildren<UI_Panel>(true)) {
                if (!panel->panelName.empty()) panels[panel->panelName] = panel->IsShown();
            }
        }
    }
    s["panels"] = panels;
    return s;
}
