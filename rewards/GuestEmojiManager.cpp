/*
 * Circulates bubbles between pool and inUse. An onShowEmoji event takes a bubble from the pool, or
 * makes one from the template, hangs it on the given parent and passes the controller to its
 * ShowPopup; ReturnToPool cuts that link, hides the bubble and parks it under this object. Both
 * lists hold Refs whose objects can be destroyed along with a visitor, so they are checked on use.
 */
#include "rewards/GuestEmojiManager.h"

#include <algorithm>

#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/GameController.h"
#include "park/World.h"
#include "rewards/Emoji.h"
#include "rewards/GuestEmojiController.h"
#include "save/PlayerSave.h"

void GuestEmojiManager::Awake() {
    subscriptions_.push_back(GuestEmojiController::onShowEmoji.Subscribe(
        [this](GuestEmojiController* controller, const std::string& icon, engine::Transform* parent) {
            OnShowEmoji(controller, icon, parent);
        }));
    subscriptions_.push_back(
        GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
}

void GuestEmojiManager::OnWorldSpawned(World* w) {
    world = w;
}

engine::GameObject* GuestEmojiManager::TakeFromPool() {
    // The longest pooled bubble goes first; entries that are dead or being destroyed are dropped
    // from the pool on the way.
    while (!pool.empty()) {
        engine::GameObject* g = pool.front().get();
        pool.erase(pool.begin());
        // A bubble goes when the visitor it sits on is destroyed.
        if (g && !g->IsDestroying()) return g;
    }
    return nullptr;
}

void GuestEmojiManager::OnShowEmoji(GuestEmojiController* controller, const std::string& icon,
                                    engine::Transform* parent) {
    if (!controller) return;
    // The bubble a visitor still shows gives way to the new one.
    if (Emoji* old = controller->currentEmoji.get()) {
        // The old bubble goes back before a new one is taken, so with an empty pool the same
        // object can come straight out again and none is made.
        controller->currentEmoji.reset();
        ReturnToPool(old->gameObject(), false, false);
    }
    engine::GameObject* g = TakeFromPool();
    if (g) {
        // A reused bubble was parked under the manager, so its place and rotation are reset
        // against the new parent.
        g->transform().SetParent(parent, false);
        g->transform().SetLocalPosition({0, 0, 0});
        g->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    } else {
        if (!bubbleTemplate) {
            engine::Debug::LogError("GuestEmojiManager: no bubble template");
            return;
        }
        g = bubbleTemplate.Instantiate(parent);
    }
    Emoji* emoji = g ? g->GetComponent<Emoji>() : nullptr;
    if (!emoji) {
        engine::Debug::LogError("GuestEmojiManager: the bubble template has no Emoji");
        return;
    }
    inUse.emplace_back(g);
    mostInUse = std::max(mostInUse, inUse.size());
    emoji->HideSpecialPopup(false);
    emoji->ShowPopup(controller, this, icon, duration, popupHeight);
    g->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
}

void GuestEmojiManager::ReturnToPool(engine::GameObject* g, bool isRewardedVideoSuccess,
                                     bool isHeartSuccess) {
    if (!g) return;
    // The same sweep drops entries whose bubble has been destroyed.
    std::erase_if(inUse, [g](const engine::Ref<engine::GameObject>& r) { return !r || r == g; });
    // Once only: a bubble handed back twice would later be handed out twice.
    if (std::find(pool.begin(), pool.end(), g) == pool.end()) pool.emplace_back(g);
    if (Emoji* emoji = g->GetComponent<Emoji>()) {
        emoji->isRewardedVideo = false;
        emoji->isHeart = false;
        if (GuestEmojiController* controller = emoji->guestEmojiController.get()) {
            // The controller may already hold another bubble, so its link is cleared just when it
            // still points at this one.
            if (controller->currentEmoji == emoji) controller->currentEmoji.reset();
        }
        emoji->guestEmojiController.reset();
    }
    g->SetActive(false);
    // Parked under the manager so that it outlives the visitor it sat on.
    g->transform().SetParent(transform(), false);
    g->transform().SetLocalPosition({0, 0, 0});
    GameDataController* gdc = GameServices::Owner();
    // The bubble is back in the pool by now, so a missing save costs just the timer reset. This
    // check is also what lets the two lines below use gdc without a test.
    if ((isRewardedVideoSuccess || isHeartSuccess) && (!gdc || !gdc->playerSave)) {
        engine::Debug::Log("GuestEmojiManager: no save for the emoji timers");
        return;
    }
    if (isRewardedVideoSuccess) gdc->PlayerSave().data.rewardedVideoEmojiTimePass = 0;
    if (isHeartSuccess) gdc->PlayerSave().data.heartEmojiTimePass = 0;
}

std::vector<Emoji*> GuestEmojiManager::ShownBubbles(const std::string& kind) const {
    std::vector<Emoji*> shown;
    for (const auto& ref : inUse) {
        engine::GameObject* g = ref.get();
        Emoji* emoji = g ? g->GetComponent<Emoji>() : nullptr;
        // Dead Refs and objects without an Emoji are passed over.
        if (emoji && emoji->IsShown() && (kind.empty() || kind == emoji->Kind())) shown.push_back(emoji);
    }
    return shown;
}
