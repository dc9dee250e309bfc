#pragma once
// A visitor's emoji bubble logic. Once a second (while its visitor walks, queues or waits,
// and shows no bubble) it rolls for an ordinary bubble that matches what the visitor is
// doing; the world hands it the two special bubbles (video and heart), which stay until
// redeemed or until the visitor leaves. The guest emoji system calls EntityUpdate once a
// frame; the bubble objects themselves belong to the GuestEmojiManager.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EntityComponent.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "park/IVisitorEmoji.h"
#include "park/Visitor.h"

namespace engine {
class Transform;
}
class Emoji;

class GuestEmojiController : public engine::EntityComponent<GuestEmojiController, IVisitorEmoji> {
public:
    using Action = std::function<void()>;
    // (controller, picture, where the bubble attaches); no picture for a special bubble.
    using OnShowEmoji = engine::StaticEvent<GuestEmojiController*, const std::string&, engine::Transform*>;

    struct EmojiGroup {
        Visitor::VisitorState visitorState = Visitor::VisitorState::none;
        std::vector<std::string> images;  // picture names
        float chancePerSec = 10;          // kept with the design; the tuning's chance decides
    };
    // What every controller reads from the game each frame, taken once per frame by the system.
    struct Frame {
        float deltaTime = 0;
        bool isSkinsSelecting = false;
        static Frame Current();
    };

    static inline OnShowEmoji onShowEmoji{"GuestEmojiController.onShowEmoji"};

    // ---- read every frame: one cache line ----
    alignas(64) engine::Ref<Visitor> visitor;
    engine::Ref<Emoji> currentEmoji;
    float duration = 1.0f;  // seconds between tries
    float t = 0;

private:
    // What `visitor` resolved to, while it still names visitorId_ and no watched object has
    // died since (the low bits of Object::WatchedReleaseCount() still visitorReleases_): the
    // visitor is watched, so it is then alive. Spares the handle-table read per frame.
    Visitor* visitor_ = nullptr;
    engine::ObjectId visitorId_;
    uint32_t visitorReleases_ = ~uint32_t{0};

public:
    // ---- the rest ----
    engine::Ref<engine::Transform> emojiParent;
    // Scene data shared by every visitor of a look.
    std::shared_ptr<const std::vector<EmojiGroup>> emojiGroups;
    bool isRewardedVideo = false;
    bool isHeart = false;
    Action successRewardedVideoCallback;
    Action successHeartCallback;

    void EntityUpdate() { EntityUpdate(Frame::Current()); }
    void EntityUpdate(const Frame& frame);
    void DoEmoji(Visitor::VisitorState vState);
    void TriggerRewardedVideoEmoji(Action callback) override;
    void TriggerHeartEmoji(Action callback) override;
    void SuccessRewardedVideo();
    void SuccessHeart();
    void ResetVariable(bool isTap) override;
    void SetEmojiActive(bool isActive) override;

    // The visitor as the frame's step finds it (see visitor_), or nullptr while the cache is
    // not current: for the entity system to prefetch from. Reads nothing else.
    const Visitor* CachedVisitor() const {
        return visitorReleases_ == static_cast<uint32_t>(engine::Object::WatchedReleaseCount()) &&
                       visitor.id() == visitorId_
                   ? visitor_
                   : nullptr;
    }

private:
    Visitor* StepVisitor();
    // Asks the manager for a bubble without a picture and returns it.
    Emoji* ShowSpecial();
};
