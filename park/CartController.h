#pragma once
// Makes a roller coaster's train from one cart template under the coaster's current
// model, hands the carts' seats to the coaster, and keeps the train's place over a pause
// or a change of model.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}  // namespace engine
class Cart;
class RollerCoaster;

class CartController : public engine::Component {
public:
    using InitializeCallback = std::function<void(std::vector<engine::Ref<engine::Transform>>&)>;
    // Normalised time between one cart's rest place and the next one's.
    static constexpr float kCartGap = 0.03f;

    int cartCount = 0;
    engine::Prefab cartTemplate;
    float startAtDuration = 0.0f;
    InitializeCallback initializeCallback;
    std::vector<engine::Ref<Cart>> cartPool;  // front first
    float lastAnimationKeyFrame = -1.0f;
    bool isSetLastAnimationKeyFrame = false;

    void Initialize(InitializeCallback callback, RollerCoaster* rollerCoaster);
    void ResetAllCartPosition();
    void SetLastAnimationKeyframe();
};
