#pragma once
// On a tap-boost target (a ride's or pier's collider, a boat): forwards a boost tap on
// this object to the structure it boosts.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
}
class Structures;

class TapDetect : public engine::Component {
public:
    engine::Ref<Structures> structures;
    bool isNotStructures = false;  // not the structure itself: its own tap event stays quiet

    void Awake() override;
    void OnDestroy() override { boostTap_.Reset(); }
    void MyStructures(Structures* s) { structures = s; }
    void OnBoostTap(engine::GameObject* tapped);

private:
    engine::Subscription boostTap_;
};
