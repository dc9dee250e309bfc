/*
 * Finds what to tap and which button to press for the chest box and the emoji bubbles, and reports
 * both as JSON. A target method hands back a collider; once a tap on it has opened the panel,
 * Claim presses the button, and after a watched video a second Claim without `video` presses
 * Continue. What a reward paid arrives through static events that Last() subscribes to, so a
 * payment made before the first call is not reported. Scene objects are looked up again on each
 * call.
 */
#include "app/sim/SimSurprises.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/sim/SimPlayer.h"
#include "app/sim/SimTutorial.h"
#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "data/Database.h"
#include "data/EmojiOrder.h"
#include "data/FloatingChestBoxOrder.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/EntityRegistry.h"
#include "engine/GameObject.h"
#include "engine/ProcessStatic.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Subscription.h"
#include "engine/UIWidgets.h"
#include "park/Tap.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "rewards/Emoji.h"
#include "rewards/EmojiPanel.h"
#include "rewards/Floating_Chest_Box.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "rewards/GuestEmojiManager.h"
#include "save/PlayerSave.h"

using nlohmann::ordered_json;

namespace {

// Takes the first match in root order, inactive objects included, so a result need not be on show.
template <class T>
T* FindInScene() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

template <class T>
T* PanelAt(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Gives the controller only when its save, game data and database all exist, so one null check
// covers the three accessors used below.
GameDataController* Controller() {
    GameDataController* gdc = GameServices::Owner();
    return gdc && gdc->playerSave && gdc->gameData && gdc->database ? gdc : nullptr;
}

// What the last reward of each kind paid, as the flight to its counter is told:
// {"currency", "amount", "text"}, or null before the first.
struct LastPaid {
    ordered_json chest = nullptr;
    ordered_json emoji = nullptr;
    std::vector<engine::Subscription> subscriptions;
};

ordered_json Paid(const SuperBigFloat& amount, CurrencyType type) {
    ordered_json j;
    j["currency"] = std::string(EnumNames(type)[static_cast<size_t>(type)]);
    // The notation is a power of 1000: value 2.5 with notation 2 gives 2.5 * 1000^2 = 2500000. The
    // double may round, so "text" carries the amount's own wording beside it.
    j["amount"] = static_cast<double>(amount.value) * std::pow(1000.0, amount.notation);
    j["text"] = amount.ToString();
    return j;
}

// The object is never freed, because the listeners hold raw pointers to its two slots and must
// find them for as long as an event can fire.
LastPaid& Last() {
    static LastPaid* last = new LastPaid();
    // A restart is a new process: its events have dropped their listeners, and what was paid
    // before is forgotten.
    static engine::ProcessStatic<bool> listening{"SimSurprises.listening", false};
    if (!listening.get()) {
        LastPaid& l = *last;
        l.subscriptions.clear();
        l.chest = nullptr;
        l.emoji = nullptr;
        // Builds one listener per event, differing only in the slot it overwrites. The emoji panel
        // and the bubble itself share a slot, so the later payment of the two wins.
        auto into = [](ordered_json* slot) {
            return [slot](glm::vec3, const SuperBigFloat& amount, CurrencyType type, bool, int) {
                *slot = Paid(amount, type);
            };
        };
        l.subscriptions.push_back(Floating_Chest_Box_Panel::onRewardSendPosition.Subscribe(into(&l.chest)));
        l.subscriptions.push_back(EmojiPanel::onRewardSendPosition.Subscribe(into(&l.emoji)));
        l.subscriptions.push_back(::Emoji::onRewardSendPosition.Subscribe(into(&l.emoji)));
        listening = true;
    }
    return *last;
}

// Where a finger would tap a collider: the screen point of its centre, or nullopt off screen.
std::optional<glm::vec2> ScreenPointOf(const engine::Collider& collider, const Tap& tap) {
    engine::Camera* camera = tap._camera ? tap._camera.get() : engine::Camera::main();
    if (!camera) return std::nullopt;
    glm::vec3 centre = collider.transform()->position();
    // A box's centre is an offset in its own space and has to go through the transform; other
    // colliders are taken at their transform's position.
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        centre = box->transform()->TransformPoint(box->center);
    const glm::vec3 seen = camera->WorldToScreenPoint(centre);
    const glm::vec2 size = camera->PixelSize();
    // Depth is tested as well, since a point behind the camera can still project inside the
    // screen's bounds. The edges count as on screen: at width 1080, x = 1080 passes and 1081 does
    // not.
    if (seen.z <= 0 || seen.x < 0 || seen.y < 0 || seen.x > size.x || seen.y > size.y) return std::nullopt;
    return glm::vec2(seen.x, seen.y);
}

// Collect is tested before prompt, the same order ClaimOn uses, so the reported view agrees with
// the button a claim would press.
const char* PanelView(const RewardOrderPanel* panel) {
    if (!panel) return nullptr;
    if (panel->IsCollectShown()) return "collect";
    if (panel->IsPromptShown()) return "prompt";
    return nullptr;
}

ordered_json View(const RewardOrderPanel* panel) {
    const char* view = PanelView(panel);
    // The null is made explicitly, as building JSON from a null char pointer would read it as a
    // string.
    return view ? ordered_json(view) : ordered_json(nullptr);
}

// An order entry as the panel will offer it: the position wraps to 0 past the end.
template <class Order>
ordered_json Entry(const Order& order, int position) {
    if (order.rewardOrder.empty()) return nullptr;
    // With 5 entries, position 4 stays while 5 or -1 becomes 0. "order" reports this wrapped
    // position, not the saved one.
    if (position < 0 || static_cast<size_t>(position) >= order.rewardOrder.size()) position = 0;
    const auto& entry = order.rewardOrder[static_cast<size_t>(position)];
    ordered_json j;
    j["order"] = position;
    j["type"] = std::string(EnumNames(entry.reward)[static_cast<size_t>(entry.reward)]);
    j["amount"] = entry.amount;
    j["amountAds"] = entry.amountAds;
    j["video"] = entry.amountAds > 0;
    return j;
}

// Presses a panel's button the way a finger does.
std::string Press(const engine::Ref<engine::Button>& ref, const std::string& what) {
    engine::Button* button = ref.get();
    if (!button) return "the panel has no " + what + " button";
    // A finger cannot reach a hidden button, so it is refused here rather than pressed.
    if (!button->gameObject()->activeInHierarchy()) return "the panel's " + what + " button is not shown";
    return SimPlayer::Press(*button);
}

std::string ClaimOn(RewardOrderPanel* panel, const std::string& what, bool video) {
    if (!panel) return "the scene has no " + what + " panel";
    // The collect stage comes first: the video is already behind it, so only a claim without
    // `video` fits.
    if (panel->IsCollectShown()) {
        if (video) return "the video was watched: claim " + what + " presses Continue";
        return Press(panel->continueCollectButton, "Continue");
    }
    if (!panel->IsPromptShown()) return "the " + what + " panel is not open (tap the " + what + " first)";
    // Whether a video is asked for is read from the panel as shown, not from the reward order; a
    // missing watchAdsObj counts as free. The request must match: `video` on a free reward, or its
    // absence on a video reward, returns a reason and presses nothing.
    const bool asksVideo = panel->watchAdsObj && panel->watchAdsObj->activeInHierarchy();
    if (video && !asksVideo) return "this " + what + "'s reward is free (claim " + what + ")";
    if (!video && asksVideo) return "this " + what + "'s reward asks for a video (claim " + what + " video)";
    return video ? Press(panel->watchAdsButton, "video") : Press(panel->freeButton, "free");
}

}  // namespace

void SimSurprises::Listen() {
    Last();
}

engine::Collider* SimSurprises::ChestTarget(std::string& error) {
    Listen();
    World* world = FindInScene<World>();
    // A missing world, no shown box and a box of another type all end as nullptr and share one
    // error.
    auto* box = world ? dynamic_cast<Floating_Chest_Box*>(world->ShownChestBox()) : nullptr;
    if (!box) {
        error = "no chest box floats in the park now" + SimTutorial::Where();
        return nullptr;
    }
    engine::Collider* collider = box->gameObject()->GetComponentInChildren<engine::Collider>();
    // `error` is written only on failure, so callers judge by the returned pointer.
    if (!collider) error = box->gameObject()->Path() + " has nothing to tap (no collider)";
    return collider;
}

engine::Collider* SimSurprises::EmojiTarget(const std::string& kind, std::string& error) {
    Listen();
    if (!kind.empty() && kind != "video" && kind != "heart" && kind != "normal") {
        error = "expected video, heart, normal or nothing";
        return nullptr;
    }
    GuestEmojiManager* manager = FindInScene<GuestEmojiManager>();
    // The leading :: is needed because inside this class plain Emoji names the method.
    std::vector<::Emoji*> shown = manager ? manager->ShownBubbles(kind) : std::vector<::Emoji*>{};
    const Tap* tap = FindInScene<Tap>();
    engine::Collider* first = nullptr;
    for (::Emoji* bubble : shown) {
        engine::Collider* collider = bubble->gameObject()->GetComponent<engine::Collider>();
        if (!collider) continue;
        // Kept as the fallback for when no bubble can be picked, whether off screen, covered by
        // something else or with no Tap in the scene.
        if (!first) first = collider;
        const std::optional<glm::vec2> at = tap ? ScreenPointOf(*collider, *tap) : std::nullopt;
        if (!at) continue;
        // Bubbles of visitors side by side overlap: the tap takes the one in front, which
        // does as well when it is of the kind asked for.
        engine::GameObject* taken = tap->Pick(*at);
        ::Emoji* front = taken ? taken->GetComponent<::Emoji>() : nullptr;
        if (front == bubble) return collider;
        // Asked for "heart", a heart bubble behind a video bubble is skipped and the loop tries
        // the next; with an empty kind the video bubble in front is returned instead.
        if (front && front->IsShown() && (kind.empty() || kind == front->Kind())) {
            if (engine::Collider* c = taken->GetComponent<engine::Collider>()) return c;
        }
    }
    // Off screen: the tap says so, with the way to bring it into view.
    if (first) return first;
    error = "no " + (kind.empty() ? std::string() : kind + " ") + "emoji bubble is shown now" +
            SimTutorial::Where();
    return nullptr;
}

std::string SimSurprises::Claim(const std::string& what, bool video) {
    Listen();
    // Any word other than "chest" goes to the emoji panel, and the word itself appears in the
    // messages as given.
    if (what == "chest")
        return ClaimOn(PanelAt<Floating_Chest_Box_Panel>("UI/Floating_Chest_Box_Panel"), what, video);
    return ClaimOn(PanelAt<EmojiPanel>("UI/EmojiPanel"), what, video);
}

ordered_json SimSurprises::Chest() {
    ordered_json j;
    World* world = FindInScene<World>();
    auto* box = world ? dynamic_cast<Floating_Chest_Box*>(world->ShownChestBox()) : nullptr;
    GameDataController* gdc = Controller();
    j["shown"] = box != nullptr;
    j["spot"] = box ? ordered_json(box->boxIndex) : ordered_json(nullptr);
    j["reward"] = nullptr;
    // The reward is reported only while a box floats, unlike the emoji reward, which needs just
    // the game data.
    if (box && gdc)
        j["reward"] =
            Entry(gdc->Database().data.floatingChestBoxOrder, gdc->PlayerSave().data.floatingBoxRewardOrder);
    j["panel"] = View(PanelAt<Floating_Chest_Box_Panel>("UI/Floating_Chest_Box_Panel"));
    j["lastPaid"] = Last().chest;
    // Without a controller the timers read 0, the same as a timer that stands at zero.
    j["timePass"] = gdc ? gdc->PlayerSave().data.floatingChestBoxTimePass : 0.0f;
    j["appearTimer"] = gdc ? gdc->GameData().data.floatingBoxAppearTimer : 0.0f;
    return j;
}

ordered_json SimSurprises::Emoji() {
    ordered_json j;
    GuestEmojiManager* manager = FindInScene<GuestEmojiManager>();
    ordered_json shown;
    for (const char* kind : {"video", "heart", "normal"})
        shown[kind] = manager ? manager->ShownBubbles(kind).size() : 0;
    j["shown"] = shown;
    // Visitors that carry a special bubble, seen or not (one riding or boarding hides it).
    int videoCarriers = 0, heartCarriers = 0;
    // A visitor with both flags set counts once under each kind.
    engine::EntityRegistry<Visitor>::ForEach([&](Visitor& v) {
        videoCarriers += v.isRewardedVideoEmojiShow ? 1 : 0;
        heartCarriers += v.isHeartEmojiShow ? 1 : 0;
    });
    j["carriers"] = {{"video", videoCarriers}, {"heart", heartCarriers}};
    j["panel"] = View(PanelAt<EmojiPanel>("UI/EmojiPanel"));
    j["lastPaid"] = Last().emoji;
    GameDataController* gdc = Controller();
    j["reward"] = gdc ? Entry(gdc->Database().data.emojiOrder, gdc->PlayerSave().data.emojiRewardOrder)
                      : ordered_json(nullptr);
    j["videoTimePass"] = gdc ? gdc->PlayerSave().data.rewardedVideoEmojiTimePass : 0.0f;
    j["videoAppearTimer"] = gdc ? gdc->GameData().data.videoEmojiAppearTimer : 0.0f;
    j["heartTimePass"] = gdc ? gdc->PlayerSave().data.heartEmojiTimePass : 0.0f;
    j["heartAppearTimer"] = gdc ? gdc->GameData().data.heartEmojiAppearTimer : 0.0f;
    return j;
}
