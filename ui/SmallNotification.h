#pragma once
// The small badge on a menu button: shown while something waits to be seen, with its
// count, or "!" when there is no count to give.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SmallNotification : public engine::Component {
public:
    engine::Ref<engine::Text> notificationCountText;
    engine::Ref<engine::GameObject> objToSetActive;  // the badge itself

    void SetNotification(bool isOn, int count);
};
