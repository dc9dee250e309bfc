#pragma once
// A marker over one ride in the skin view: a lock and the unlock level for a ride still
// locked, the ride's look for an unlocked one, and a dot while the ride has skins not yet
// seen. Tapping it lists the ride's skins.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CanvasUIFollowObject;
class PlayerSave;
class Skins;
class Structures;

class SkinsSelect : public engine::Component {
public:
    using OnTap = std::function<void(Structures*)>;

    engine::Ref<Skins> skins;
    engine::Ref<engine::GameObject> lockObj, unlockObj, notificationObj;
    engine::Ref<engine::Text> unlockAtLv;
    engine::Ref<engine::Image> unlockIcon;  // the skin the ride wears
    engine::Ref<CanvasUIFollowObject> uiFollowObj;
    engine::Ref<engine::Button> tapButton;
    engine::Ref<Structures> structures;
    ::PlayerSave* playerSave = nullptr;  // falls back to the controller's

    void Awake() override;
    void OnDestroy() override;

    void Initialize(Structures* ride, engine::RectTransform* canvas, OnTap tap);
    // Lists the ride's skins and marks them seen.
    void OnTapButton();

    ::PlayerSave* m_PlayerSave();

private:
    std::vector<std::string> SkinUIDs() const;

    OnTap onTap_;
    std::vector<engine::Subscription> subscriptions_;
};
