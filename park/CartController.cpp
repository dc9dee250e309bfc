/*
 * Builds a coaster's train and restores its place on the track. Initialize replaces the pool with
 * new carts and passes their seats to a callback that is used once. SetLastAnimationKeyframe notes
 * where the front cart is; the next ResetAllCartPosition uses up that note to resume there, and
 * without a note it sends the carts to rest.
 */
#include "park/CartController.h"

#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/Cart.h"
#include "park/RollerCoaster.h"

void CartController::Initialize(InitializeCallback callback, RollerCoaster* rollerCoaster) {
    initializeCallback = std::move(callback);
    // The old carts go first, so calling this again does not leave two trains.
    for (auto& cart : cartPool) {
        if (cart) engine::Destroy(cart->gameObject());
    }
    cartPool.clear();
    std::vector<engine::Ref<engine::Transform>> seats;
    engine::Transform* parent = rollerCoaster ? rollerCoaster->GetCartParentTransform() : nullptr;
    if (!cartTemplate) {
        engine::Debug::LogError(gameObject()->name() + ": no cart template");
    } else {
        for (int i = 0; i < cartCount; ++i) {
            engine::GameObject* go = cartTemplate.Instantiate(parent);
            Cart* cart = go ? go->GetComponent<Cart>() : nullptr;
            if (!cart) {
                engine::Debug::LogError(gameObject()->name() + ": the cart template makes no cart");
                if (go) engine::Destroy(go);
                // One failure ends the loop, as the same template would serve the remaining carts
                // too; those already made are kept.
                break;
            }
            go->SetName("cart" + std::to_string(i));
            // With startAtDuration 0.1, the first three carts rest at 0.1, 0.13 and 0.16.
            cart->Initialize(static_cast<float>(i) * kCartGap + startAtDuration, rollerCoaster);
            cartPool.emplace_back(cart);
            seats.emplace_back(cart->ParentHere());
        }
    }
    // Moved out and cleared before the call, so a callback set while it runs is not wiped
    // afterwards. It is called even when no cart was made, with an empty list.
    InitializeCallback once = std::move(initializeCallback);
    initializeCallback = nullptr;
    if (once) once(seats);
}

void CartController::ResetAllCartPosition() {
    if (isSetLastAnimationKeyFrame) {
        // The noted time is not negative, so ResetPosition plays on from it. With 0.95 noted, the
        // third cart gets 1.01, just past a full run.
        for (size_t i = 0; i < cartPool.size(); ++i) {
            if (cartPool[i])
                cartPool[i]->ResetPosition(lastAnimationKeyFrame + kCartGap * static_cast<float>(i));
        }
        isSetLastAnimationKeyFrame = false;
        return;
    }
    for (auto& cart : cartPool) {
        if (cart) cart->ResetPosition(-1.0f);
    }
}

void CartController::SetLastAnimationKeyframe() {
    isSetLastAnimationKeyFrame = true;
    float t = 0.0f;
    if (!cartPool.empty() && cartPool.front() && cartPool.front()->animator)
        t = cartPool.front()->animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Drops the completed runs and keeps the place within the track: 3.25 becomes 0.25.
    lastAnimationKeyFrame = t - std::floor(t);
}
