#pragma once
// One group of the shop list (popular bundles, gem packs, ...): its rows or bundle views go
// under `parentTo`; the group shows only when something was placed in it.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

class IAPGroupContent : public engine::Component {
public:
    engine::Ref<engine::Transform> parentTo;
};
