#pragma once
// A ride's skin holder: swaps the ride's model for a skin's model and hands the new
// seats, riders and animator to the ride.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
class Structures;
class Visitor;
struct StructuresSkinsData;

class Skins : public engine::Component {
public:
    using OnSkinChange = engine::Event<std::vector<engine::Ref<engine::GameObject>>&,
                                       std::vector<engine::Ref<engine::Transform>>&,
                                       std::vector<engine::Ref<Visitor>>&, float, engine::Animator*>;

    engine::Ref<Structures> structures;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Transform> modelParentTo;
    OnSkinChange onSkinChange;

    void ChangeSkin(StructuresSkinsData* skin);
};
