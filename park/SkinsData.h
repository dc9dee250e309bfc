#pragma once
// On a skin's model: the seats it brings and its animation controller; a ride adopts
// them when the skin is put on.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
struct StructuresSkinsData;

class SkinsData : public engine::Component {
public:
    StructuresSkinsData* structuresSkinsData = nullptr;
    std::vector<engine::Ref<engine::GameObject>> seatsForCapacity;
    std::vector<engine::Ref<engine::Transform>> playingSeats;
    engine::Ref<engine::Animator> animator;
};
