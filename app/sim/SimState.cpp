/*
 * Builds one JSON snapshot of the running game, and on request a detailed list of its visitors.
 * Capture reads the engine's time, the scenes, the player's save and the sim's context; the
 * helpers here and the other Sim classes each supply a section. Interface objects are found by
 * path or by walking the scene, and where one is absent its section falls back to null, zero or an
 * empty container. The context carries tallies kept between snapshots, such as riders served and
 * the visitor peak, which one look at the game could not give.
 */
#include "app/sim/SimState.h"

#include <cmath>
#include <string>
#include "app/sim/SimAnalytics.h"
#include "app/sim/SimCarts.h"
#include "app/sim/SimDebug.h"
#include "app/sim/SimQuiz.h"
#include "app/sim/SimShop.h"
#include "app/sim/SimSkins.h"
#include "app/sim/SimSound.h"
#include "app/sim/SimStore.h"
#include "app/sim/SimSurprises.h"
#include "app/sim/SimTutorial.h"

#include "core/SuperBigFloat.h"
#include "data/ExperienceLevelData.h"
#include "data/QuestData.h"
#include "data/StructuresData.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Record.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/Boat.h"
#include "park/Bridge.h"
#include "park/Island.h"
#include "park/LoadingController.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/Spawner.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "progression/QuestPanel.h"
#include "progression/TaskContent.h"
#include "progression/TaskPanel.h"
#include "rewards/Booster.h"
#include "rewards/CoinBoosterPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayTimeTracker.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "ui/Camera_PitchZoom_DragRotate.h"
#include "ui/Currency_Lerp.h"
#include "ui/OfflinePanel.h"
#include "ui/SmallNotification.h"
#include "ui/TutorialManager.h"
#include "ui/UI_MainMenu.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"

using nlohmann::ordered_json;

namespace {

// The notation counts powers of a thousand: value 1.5 with notation 2 is 1.5 * 1000^2 = 1500000. A
// double is approximate for very large amounts, which is enough for comparing progress.
double AmountOf(const SuperBigFloat& a) {
    return static_cast<double>(a.value) * std::pow(1000.0, a.notation);
}

// Gives the stored pair, the formatted text and one plain number, so a script can compare amounts
// without handling the notation itself.
ordered_json Amount(const SuperBigFloat& a) {
    ordered_json j;
    j["value"] = a.value;
    j["notation"] = a.notation;
    j["text"] = a.ToString();
    j["amount"] = static_cast<double>(a.value) * std::pow(1000.0, a.notation);  // for comparisons
    return j;
}

// Decided by the object's real type. Whatever is neither a pier nor a bridge falls through to
// "ride", so a new kind of structure needs its own test here to be told apart.
const char* KindOf(const Structures* s) {
    if (dynamic_cast<const Piers*>(s)) return "pier";
    if (dynamic_cast<const Bridge*>(s)) return "bridge";
    return "ride";
}

// Two decimals keep the output short and steady: 60.1234 becomes 6012.34, then 6012, then 60.12.
// The value is widened first so that the result prints without a float's long tail.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Empty references are skipped, so a boat's position in this list can differ from its index in the
// pier's own list.
ordered_json Boats(const Piers& pier) {
    ordered_json list = ordered_json::array();
    for (const auto& ref : pier.boats) {
        const Boat* boat = ref.get();
        if (!boat) continue;
        ordered_json b;
        b["state"] = ToString(boat->m_BoatState());
        PathLogic* segment = boat->m_PathLogic();
        // Null while the boat is on no path segment.
        b["segment"] = segment ? ordered_json(segment->gameObject()->name()) : ordered_json(nullptr);
        b["distance"] = Rounded(boat->m_DistanceTravelled());
        b["premium"] = boat->BoatType() == 1;
        list.push_back(b);
    }
    return list;
}

// Null means the text is missing or hidden, by itself or through a parent. A visible text without
// characters gives an empty string instead.
ordered_json Shown(const engine::Ref<engine::Text>& text) {
    if (!text || !text->gameObject()->activeInHierarchy()) return nullptr;
    return text->text;
}

// What the main menu shows: its counters' texts, the rate, the park level, and each badge
// by its field name (its text while shown, else null).
ordered_json Menu() {
    const UI_MainMenu* menu = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        // Stops at the first root that holds a menu. If the last root has none either, the pointer
        // is null and the whole section becomes null.
        if ((menu = root->GetComponentInChildren<UI_MainMenu>(true))) break;
    }
    if (!menu) return nullptr;
    ordered_json m;
    m["soft"] = Shown(menu->softCurrencyDisplay);
    m["hard"] = Shown(menu->hardCurrencyDisplay);
    m["prestige"] = Shown(menu->prestigeCurrencyDisplay);
    m["heart"] =
        Shown(menu->currencyLerpHeart ? menu->currencyLerpHeart->m_Text : engine::Ref<engine::Text>());
    m["rate"] = Shown(menu->idleEarningDisplay);
    m["parkLevel"] = Shown(menu->parkLevelText);
    m["parkExp"] = Shown(menu->parkExpText);
    ordered_json badges = ordered_json::object();
    auto badge = [&](const std::string& name, const engine::Ref<SmallNotification>& b) {
        engine::GameObject* dot = b ? b->objToSetActive.get() : nullptr;
        // The count is reported only when the badge's object is visible on screen and has a count
        // text, so a count left under a hidden badge reads as null.
        badges[name] = dot && dot->activeInHierarchy() && b->notificationCountText
                           ? ordered_json(b->notificationCountText->text)
                           : ordered_json(nullptr);
    };
    for (size_t i = 0; i < menu->iapSmallNotification.size(); ++i)
        badge("iapSmallNotification[" + std::to_string(i) + "]", menu->iapSmallNotification[i]);
    badge("questSmallNotification", menu->questSmallNotification);
    badge("staffSmallNotification", menu->staffSmallNotification);
    badge("decorationSmallNotification", menu->decorationSmallNotification);
    badge("coinBoosterSmallNotification", menu->coinBoosterSmallNotification);
    m["badges"] = badges;
    return m;
}

// The achievements as the task panel lists them: the rank shown, the player's value, its
// target and whether its claim button is up.
ordered_json Tasks() {
    ordered_json list = ordered_json::array();
    engine::GameObject* go = engine::GameObject::Find("UI/TaskPanel");
    auto* panel = go ? go->GetComponent<TaskPanel>() : nullptr;
    if (!panel) return list;
    for (const auto& ref : panel->taskContents) {
        TaskContent* entry = ref.get();
        if (!entry) continue;
        ordered_json t;
        t["uid"] = entry->data.uniqueID;
        t["rank"] = entry->data.rank;
        t["progress"] = entry->CurrentValue();
        t["quantity"] = entry->data.quantity;
        // Uses the button's own switch and ignores its parents, so a reward that is ready shows up
        // even while the task panel is closed.
        t["claimable"] =
            entry->taskGetRewardReadyButton && entry->taskGetRewardReadyButton->gameObject()->activeSelf();
        list.push_back(t);
    }
    return list;
}

// The quest in hand: its kind, progress against its target, whether the menu has shown its
// state, the delay before the next one, and what a claim pays.
ordered_json Quest(const PlayerSave& save) {
    const QuestInventory& quests = save.data.questInventory;
    engine::GameObject* go = engine::GameObject::Find("UI/QuestPanel");
    auto* panel = go ? go->GetComponent<QuestPanel>() : nullptr;
    // The quest's design data is looked up through the panel, so without the panel a saved quest
    // is treated as if there were none.
    const QuestData* quest =
        panel && quests.IsQuestExist() ? panel->GetQuestData(quests.currentQuest.uid) : nullptr;
    if (!quest) {
        // With no quest to report, a running delay gives a short form whose uid is null; with no
        // delay either, the section is null.
        if (!quests.IsDelay()) return nullptr;
        ordered_json waiting;
        waiting["uid"] = nullptr;
        waiting["delay"] = Rounded(quests.delayTimer);
        return waiting;
    }
    double target = 0;
    // The target is stored as text and parsed with the invariant culture, so the decimal separator
    // does not depend on the machine's language.
    engine::NumberText::TryParseDouble(quest->data.Parameter1, target, engine::Culture::Invariant());
    const double progress = AmountOf(quests.currentQuest.progress);
    ordered_json q;
    q["uid"] = quest->uniqueID;
    // The enum's value serves as the index into its list of names, which relies on the values
    // running from zero without gaps.
    q["type"] = std::string(EnumNames(quest->data.Type)[static_cast<size_t>(quest->data.Type)]);
    q["progress"] = progress;
    q["target"] = target;
    // A target of zero never counts as complete, otherwise a quest whose target did not parse
    // would be finished from the start.
    q["complete"] = target > 0 && progress >= target;
    q["seen"] = quests.isMainMenuNotificationSeen;
    q["delay"] = Rounded(quests.delayTimer);
    ordered_json reward;
    reward["type"] = std::string(EnumNames(quest->data.Reward)[static_cast<size_t>(quest->data.Reward)]);
    double amount = quest->data.Reward_Qty;
    // A coin reward is a multiple of the park's idle earning: an earning of 200 and a quantity of
    // 30 pay 6000. Other rewards use the quantity as it stands, and so does a coin reward when the
    // panel has no world.
    if (quest->data.Reward == RewardData::RewardType::Coin && panel->world)
        amount = AmountOf(panel->world->GetIdleEarning(true)) * quest->data.Reward_Qty;
    reward["amount"] = amount;
    q["reward"] = reward;
    return q;
}

// The daily deliveries bought: each offer's day and last day, and the stamp of the last payment.
ordered_json Daily(const PlayerSave& save) {
    const DailyRewardInventory& inventory = save.data.dailyRewardInventory;
    ordered_json d;
    ordered_json offers = ordered_json::array();
    for (const auto& entry : inventory.data) {
        ordered_json o;
        o["uid"] = entry.uid;
        o["day"] = entry.day;
        o["maxDay"] = entry.maxDay;
        offers.push_back(o);
    }
    d["offers"] = offers;
    d["lastPaid"] = inventory.dt;
    return d;
}

// The running coin boosters: the park's multiplier (the panel's sum; 0 with none) and each
// entry with its timer, and whether that timer counts a cool-down.
ordered_json CoinBooster(const PlayerSave& save) {
    ordered_json c;
    const engine::GameObject* go = engine::GameObject::Find("UI/CoinBoosterPanel");
    const CoinBoosterPanel* panel = go ? go->GetComponent<CoinBoosterPanel>() : nullptr;
    // The multiplier comes from the panel and the entries from the save, so without the panel it
    // reads 0 even when entries are listed below.
    c["multiplier"] = panel ? Rounded(panel->currentMultipier) : 0.0f;
    ordered_json entries = ordered_json::array();
    for (const auto& entry : save.data.coinBoosterInventory.data) {
        ordered_json e;
        e["uid"] = entry.uid;
        e["timer"] = Rounded(entry.currentTimer);
        e["cooldown"] = entry.isCooldown;
        entries.push_back(e);
    }
    c["entries"] = entries;
    return c;
}

// Reward icons in the air, by currency, summed over every counter's flight effect.
ordered_json Flights() {
    ordered_json f = ordered_json::object();
    int total = 0;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        for (const UI_Coin_Fly_Effect* effect : root->GetComponentsInChildren<UI_Coin_Fly_Effect>(true)) {
            const int n = effect->IconsInFlight();
            // Currencies with nothing in the air get no key; the total is always present, so a
            // script can wait for it to reach 0.
            if (n == 0) continue;
            const std::string key(engine::EnumToName(effect->GetCurrencyType()));
            // Several effects can serve one currency: 3 icons in one and 5 in another add up to 8
            // under the same key.
            f[key] = f.value(key, 0) + n;
            total += n;
        }
    }
    f["total"] = total;
    return f;
}

ordered_json PlayTime() {
    const PlayTimeTracker* tracker = PlayTimeTracker::Instance();
    if (!tracker) return nullptr;
    ordered_json p;
    p["total"] = Rounded(static_cast<float>(tracker->TotalPlaySeconds()));
    p["session"] = Rounded(static_cast<float>(tracker->SessionPlaySeconds()));
    p["days"] = tracker->DaysSinceFirstStart();
    return p;
}

// Searches the active scene alone. Scenes without a park give null, and both entry points check
// for that.
World* FindWorld() {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (engine::GameObject* root : scene.roots()) {
        if (World* w = root->GetComponentInChildren<World>(true)) return w;
    }
    return nullptr;
}

}  // namespace

// The keys keep the order in which they are assigned here, so moving a section changes the printed
// text even when the values are equal.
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
    s["tutorial"] = SimTutorial::State();
    s["funnel"] = context.funnel;
    s["menu"] = Menu();
    s["quest"] = Quest(save);
    s["tasks"] = Tasks();
    s["playTime"] = PlayTime();
    s["daily"] = Daily(save);
    s["store"] = SimStore::State();
    s["shop"] = SimShop::State();
    s["chest"] = SimSurprises::Chest();
    s["emoji"] = SimSurprises::Emoji();
    s["sounds"] = SimSound::Sounds();
    s["skins"] = SimSkins::State();
    s["outbox"] = SimAnalytics::Outbox();
    s["analyticsBatch"] = SimAnalytics::LastBatch();
    s["debug"] = SimDebug::State();
    s["quiz"] = SimQuiz::State();

    ordered_json wallet;
    wallet["soft"] = Amount(save.data.softCurrency);
    wallet["hard"] = Amount(save.data.hardCurrency);
    wallet["prestige"] = Amount(save.data.prestigeCurrency);
    wallet["heart"] = Amount(save.data.heartCurrency);
    s["wallet"] = wallet;
    s["coinBooster"] = CoinBooster(save);
    s["flights"] = Flights();

    ordered_json park;
    park["level"] = save.data.experience.lv;
    park["exp"] = Amount(save.data.experience.currentExp);
    // These defaults stand when the scene has no level panel or the panel has no experience
    // object.
    park["fill"] = 0.0f;
    park["nextExp"] = nullptr;
    if (auto* go = engine::GameObject::Find("UI/LevelUpPanel")) {
        auto* panel = go->GetComponent<ExperiencePanel>();
        if (panel && panel->experience) {
            park["fill"] = panel->experience->GetCurrentEXPFillAmount();
            const ExperienceLevelData* next = panel->experience->GetNextLevel();
            // "MAX" means there is no next level, while null means the level data could not be
            // reached.
            park["nextExp"] = next ? ordered_json(next->experienceNeeded.ToString()) : ordered_json("MAX");
        }
    }
    s["park"] = park;

    // Set first so that both keys exist in scenes without a booster object.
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
        // The offer stays null until its frame is shown; texts on a closed panel are not reported.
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
        // The index is written out as the ride's island, so empty slots are skipped without
        // renumbering the islands after them.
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
                // Null when the save has no entry for this ride, which is different from an entry
                // at level 0.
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
                // One flag for both kinds of boost, the ride's tap boost and its other one.
                r["boosting"] = ride->IsTapBoosting() || ride->IsBoosting();
                // Looked up with find because the context is read-only here; a ride that has no
                // tally yet reads 0.
                auto served = context.served.find(uid);
                r["served"] = served == context.served.end() ? 0 : served->second;
                auto most = context.maxRiders.find(uid);
                r["maxRiders"] = most == context.maxRiders.end() ? 0 : most->second;
                // These three keys exist for piers alone, so a script must not expect them on
                // other rides.
                if (auto* pier = dynamic_cast<Piers*>(ride)) {
                    r["waiting"] = pier->waitingForSpawnVisitorAmount;
                    r["toIsland"] = pier->queuingToEnterIsland.size();
                    // Leaving visitors are kept in two lists, virtual and physical; the sum is
                    // everyone on the way out.
                    r["leaving"] = pier->visitorsLeaveVirtual.size() + pier->visitorsLeavePhysical.size();
                }
                ordered_json card = nullptr;
                // Upgrade cards are named by the ride's uid. Without such a card the value is
                // null, but the key is still written.
                if (auto* cardObject = engine::GameObject::Find("UI/UpgradePanel/Body/List/" + uid)) {
                    if (auto* button = cardObject->GetComponent<UpgradeButton>()) {
                        card = ordered_json::object();
                        card["style"] = button->StyleName();
                        card["affordable"] = button->IsAffordableShown();
                    }
                }
                r["card"] = card;
                // Unlike the card, this key is left out altogether when the ride has no carts to
                // report.
                if (auto carts = SimCarts::Carts(ride); !carts.is_null()) r["carts"] = carts;
                rides.push_back(r);
            }
        }
    }
    s["rides"] = rides;

    ordered_json visitors;
    // This is the world's own counter, whereas handedOut further down is counted from the
    // spawners' lists, so the two can be checked against each other.
    visitors["current"] = world ? world->currentVisitor : 0;
    visitors["max"] = world ? world->MaximumVisitor() : 0;
    // Every visitor a pier has handed out and not yet taken back, by state.
    ordered_json byState = ordered_json::object();
    // Each state starts at 0 so that it is listed even with nobody in it. The count below reads
    // the old number back, and reading a missing one as an int throws, so a state added to the
    // enum must be added here too.
    for (auto state : {Visitor::VisitorState::none, Visitor::VisitorState::move, Visitor::VisitorState::queue,
                       Visitor::VisitorState::prepare, Visitor::VisitorState::action}) {
        byState[ToString(state)] = 0;
    }
    int out = 0;
    ordered_json boats = ordered_json::object();
    if (world) {
        for (const auto& ref : world->m_Piers()) {
            Piers* pier = ref.get();
            if (!pier) continue;
            // Visitors are counted for every pier that has a spawner, active or not, because they
            // can still be in the park after their pier is switched off.
            if (Spawner* spawner = pier->spawner.get()) {
                for (const auto& v : spawner->visitorsList) {
                    if (!v) continue;
                    ++out;
                    byState[ToString(v->m_VisitorState())] =
                        byState[ToString(v->m_VisitorState())].get<int>() + 1;
                }
            }
            // Boats, on the other hand, are listed for active piers only.
            if (pier->gameObject()->activeSelf()) boats[pier->GetStructureData().uniqueID] = Boats(*pier);
        }
    }
    visitors["handedOut"] = out;
    visitors["peak"] = context.peakVisitors;
    ordered_json left = ordered_json::object();
    for (const auto& [uid, n] : context.leftBy) left[uid] = n;
    visitors["leftBy"] = left;
    visitors["leftByOtherPier"] = context.leftByOtherPier;
    visitors["byState"] = byState;
    s["visitors"] = visitors;
    s["boats"] = boats;

    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    ordered_json loading = nullptr;
    // Looks in the active scene and then in the persistent one, at root objects only. If several
    // controllers have a text, the last one found wins.
    for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (engine::GameObject* root : scene->roots()) {
            if (auto* lc = root->GetComponent<LoadingController>(); lc && lc->loadingProgressText)
                loading = lc->loadingProgressText->text;
        }
    }
    s["loading"] = loading;

    ordered_json panels = ordered_json::object();
    for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (engine::GameObject* root : scene->roots()) {
            for (UI_Panel* panel : root->GetComponentsInChildren<UI_Panel>(true)) {
                // Panels are keyed by name, so unnamed ones are left out and a repeated name keeps
                // the last one read; the persistent scene is read second.
                if (!panel->panelName.empty()) panels[panel->panelName] = panel->IsShown();
            }
        }
    }
    s["panels"] = panels;

    ordered_json cameraState = nullptr;
    if (engine::Camera* camera = engine::Camera::main()) {
        cameraState = ordered_json::object();
        glm::vec3 p = camera->transform()->position();
        cameraState["position"] = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
        auto* rig = camera->gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
        // The target belongs to the camera's control component; it is null when the camera has
        // none or nothing is targeted.
        engine::Transform* target = rig ? rig->target.get() : nullptr;
        cameraState["target"] = target ? ordered_json(target->gameObject()->name()) : ordered_json(nullptr);
        cameraState["fov"] = Rounded(camera->fieldOfView);
    }
    s["camera"] = cameraState;
    return s;
}

// Walks the same spawner lists as Capture, so at the same moment the list has as many entries as
// handedOut reports.
ordered_json SimState::Visitors() {
    ordered_json list = ordered_json::array();
    World* world = FindWorld();
    if (!world) return list;
    // Gives a path segment's object name, or null while the visitor has no segment.
    auto name = [](const engine::Ref<PathLogic>& p) {
        return p ? ordered_json(p->gameObject()->name()) : ordered_json(nullptr);
    };
    for (const auto& pier : world->m_Piers()) {
        if (!pier || !pier->spawner) continue;
        for (const auto& ref : pier->spawner->visitorsList) {
            const Visitor* v = ref.get();
            if (!v) continue;
            ordered_json d;
            d["pier"] = pier->GetStructureData().uniqueID;
            d["state"] = ToString(v->m_VisitorState());
            d["active"] = v->isActive;
            d["held"] = v->isUsingStructure;
            // The structure is read separately from the held flag, so both are shown and a
            // mismatch between them is visible.
            d["by"] = v->structures ? ordered_json(v->structures->GetStructureData().uniqueID)
                                    : ordered_json(nullptr);
            d["queuing"] = v->isQueuingMovement;
            d["paused"] = v->isPauseMovement;
            // The segment is the path being walked and the slot is the path of the queue; either
            // may be null.
            d["segment"] = name(v->pathLogic);
            d["slot"] = name(v->queuePathLogic);
            d["distance"] = Rounded(v->distanceTravelled);
            glm::vec3 p = v->transform()->position();
            d["position"] = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
            list.push_back(d);
        }
    }
    return list;
}
