#include "rewards/GuestEmojiSystem.h"

#include "engine/EntityRegistry.h"
#include "engine/Prefetch.h"
#include "rewards/GuestEmojiController.h"

void GuestEmojiSystem::OnUpdate() {
    // What every controller reads of the game is taken once for the whole pass.
    const GuestEmojiController::Frame frame = GuestEmojiController::Frame::Current();
    // A step is a few loads from three places (the controller, the table slots behind its
    // handles, its visitor), each most likely a cache miss in a big park: each is started a
    // few controllers early, the next one needing the one before.
    engine::EntityRegistry<GuestEmojiController>::ForEachAhead(
        [&frame](GuestEmojiController& controller, const auto& ahead) {
            if (const GuestEmojiController* far = ahead(12)) {
                engine::Prefetch(&far->visitor);
                engine::Prefetch(&far->t);
            }
            if (const GuestEmojiController* mid = ahead(8)) {
                // The visitor is mostly cached (CachedVisitor); a bubble's handle never is.
                if (!mid->CachedVisitor()) engine::Object::PrefetchSlot(mid->visitor.id());
                if (mid->currentEmoji.id()) engine::Object::PrefetchSlot(mid->currentEmoji.id());
            }
            if (const GuestEmojiController* near = ahead(4)) {
                const Visitor* v = near->CachedVisitor();
                if (!v) v = near->visitor.get();
                if (v) engine::Prefetch(&v->visitorState);  // on isActive's line
            }
            controller.EntityUpdate(frame);
        });
}
