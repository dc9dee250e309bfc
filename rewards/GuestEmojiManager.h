#pragma once
// Owns the emoji bubbles of the scene: hands one to a visitor's controller when it asks
// (reusing a pooled one first) and takes it back when it is done, so there are never more
// bubbles than were shown at once. A redeemed special bubble starts its timer over.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Emoji;
class GuestEmojiController;
class World;

class GuestEmojiManager : public engine::Component {
public:
    float popupHeight = 0;  // the bubble's height over its visitor's emoji parent
    float duration = 1.0f;  // an ordinary bubble's life, seconds
    engine::Prefab bubbleTemplate;
    std::vector<engine::Ref<engine::GameObject>> pool;
    std::vector<engine::Ref<engine::GameObject>> inUse;
    engine::Ref<World> world;
    // The most bubbles in use at one time so far: the pool never holds more than this.
    size_t mostInUse = 0;

    void Awake() override;

    void OnShowEmoji(GuestEmojiController* guestEmojiController, const std::string& icon,
                     engine::Transform* parent);
    void ReturnToPool(engine::GameObject* g, bool isRewardedVideoSuccess, bool isHeartSuccess);
    void OnWorldSpawned(World* w);

    // The bubbles shown over visitors now; with a kind ("normal", "video", "heart") only those.
    std::vector<Emoji*> ShownBubbles(const std::string& kind = "") const;

private:
    engine::GameObject* TakeFromPool();

    std::vector<engine::Subscription> subscriptions_;
};
