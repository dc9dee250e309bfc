/*
 * Subscribes to the static boost tap event, drops a tap on another game object and passes its own
 * on to the target's TapBoost with isNotStructures.
 */
#include "park/TapDetect.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/Structures.h"
#include "park/Tap.h"

void TapDetect::Awake() {
    boostTap_ = Tap::onBoostTap.Subscribe([this](engine::GameObject* tapped) { OnBoostTap(tapped); });
}

void TapDetect::OnBoostTap(engine::GameObject* tapped) {
    if (tapped != gameObject()) return;
    Structures* target = structures.get();
    if (!target) {
        engine::Debug::LogError("structures is null");
        return;
    }
    target->TapBoost(isNotStructures);
}
