/*
 * Reads the animation time of a coaster's carts as a JSON array, without changing the ride.
 */
#include "app/sim/SimCarts.h"

#include "engine/Animator.h"
#include "park/Cart.h"
#include "park/CartController.h"
#include "park/RollerCoaster.h"

nlohmann::ordered_json SimCarts::Carts(Structures* ride) {
    auto* coaster = dynamic_cast<RollerCoaster*>(ride);
    if (!coaster || !coaster->cartController) return nullptr;
    nlohmann::ordered_json carts = nlohmann::ordered_json::array();
    for (const auto& cart : coaster->cartController->cartPool) {
        // A missing cart or animator still adds 0, so array positions keep matching the pool.
        const engine::Animator* a = cart ? cart->animator.get() : nullptr;
        carts.push_back(a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f);
    }
    return carts;
}
