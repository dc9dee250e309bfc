#pragma once
// An island's camera focus point with its zoom limits. Only unlocked points can be
// tapped; the world unlocks the point of the highest unlocked island.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

namespace engine {
class Collider;
}

class CenterPointFocus : public engine::Component {
public:
    using CenterPointArg = engine::StaticEvent<CenterPointFocus*>;

    float minZoom = 10.0f;
    float maxZoom = 30.0f;

    static inline CenterPointArg addCenterPointPosition{"CenterPointFocus.addCenterPointPosition"};
    static inline CenterPointArg setCenterPointPosition{"CenterPointFocus.setCenterPointPosition"};

    void AddDefaultCenterPoint() { addCenterPointPosition.Invoke(this); }
    void SetDefaultCenterPoint() { setCenterPointPosition.Invoke(this); }

    bool IsUnlock() const { return isUnlock_; }
    void SetIsUnlock(bool on);

    // The tap target; enabled only while unlocked.
    engine::Ref<engine::Component> m_collider;

private:
    bool isUnlock_ = false;
};
