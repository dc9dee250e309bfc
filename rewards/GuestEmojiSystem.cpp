#include "rewards/GuestEmojiSystem.h"

#include "engine/EntityRegistry.h"
#include "rewards/GuestEmojiController.h"

void GuestEmojiSystem::OnUpdate() {
    // What every controller reads of the game is taken once for the whole pass.
    const GuestEmojiController::Frame frame = GuestEmojiController::Frame::Current();
    engine::EntityRegistry<GuestEmojiController>::ForEach(
        [&frame](GuestEmojiController& controller) { controller.EntityUpdate(frame); });
}
