#pragma once
// One emoji bubble over a visitor: an ordinary one (a picture for a second; a tap pays a
// few seconds of the park's income), a video bubble (a tap opens the emoji panel) or a heart
// bubble (a tap gives a heart). The GuestEmojiManager pools the bubbles; the bubble's
// collider is tagged "Emoji" and the tap dispatcher's emoji event reaches every bubble.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class GuestEmojiController;
class GuestEmojiManager;

class Emoji : public engine::Component {
public:
    using Action = std::function<void()>;
    using OnEmoji = engine::StaticEvent<Emoji*>;
    using NoArg = engine::StaticEvent<>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    // A special bubble lives this long (renewed whenever it shows again).
    static constexpr float kSpecialLife = 3600.0f;

    static inline OnEmoji onShowConfirm{"Emoji.onShowConfirm"};  // a video bubble was tapped
    static inline OnEmoji onHeartTap{"Emoji.onHeartTap"};
    static inline NoArg& onVideoSuccess = ParkEvents::onVideoEmojiSuccess;
    static inline NoArg& onHeartSuccess = ParkEvents::onHeartEmojiSuccess;
    static inline OnRewardSendPosition onRewardSendPosition{"Emoji.onRewardSendPosition"};

    bool isTap = false;
    bool isRewardedVideo = false;
    bool isHeart = false;
    float timer = 0;  // life left, seconds
    engine::Ref<engine::Image> emojiImage;
    engine::Ref<GuestEmojiManager> guestEmojiManager;
    engine::Ref<GuestEmojiController> guestEmojiController;
    engine::Ref<engine::GameObject> normalEmoji;
    engine::Ref<engine::GameObject> videoEmoji;
    engine::Ref<engine::GameObject> heartEmoji;
    Action successCallback;

    void Awake() override;

    void ShowPopup(GuestEmojiController* controller, GuestEmojiManager* manager, const std::string& icon,
                   float timer, float popupHeight);
    void ShowRewardedVideoPopup();
    void ShowHeartPopup();
    void HideSpecialPopup(bool isTap);
    void SetActiveEmoji(bool isOn);
    void OnEmojiTap(engine::GameObject* tapped);
    void OnConfirmedWatchRewardedVideo(bool isFree, Action callback);
    void OnRewardedVideoWatched(bool isSuccess);
    void OnHeartTap();
    // The visitor's place on the screen (pixels, from the bottom left), through the main camera.
    glm::vec3 GetVisitorPosition() const;

    // "normal", "video" or "heart".
    const char* Kind() const;
    // Shown over its visitor now.
    bool IsShown() const;

private:
    enum Slot { kShow };
    engine::Routine ShowRoutine();
    void ShowLook(engine::GameObject* look);
    void ShowSpecial();
    bool VisitorModelShown() const;
    // Leaves its visitor and goes back to the manager's pool.
    void Release(bool isRewardedVideoSuccess, bool isHeartSuccess);

    engine::Subscription tap_;
};
