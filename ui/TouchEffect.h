#pragma once
// A small burst where the player's finger (or a mouse click) lifts, and the pointer's
// touching and dragging flags that the park's tap logic reads. A press that moved past
// kDragThreshold is a drag: its release plays nothing, nor does any release in the
// frame after a drag.

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class TouchEffect : public engine::Component {
public:
    static constexpr float kDragThreshold = 12.0f;  // pixels

    static inline engine::ProcessStatic<bool> isDragging{"TouchEffect.isDragging", false};
    static inline engine::ProcessStatic<bool> isTouching{"TouchEffect.isTouching", false};

    engine::Prefab touchParticle;  // an object with a ParticleSystem
    int initialAmount = 5;
    float distanceFromCamera = 10.0f;  // the burst plays this far from the camera, in the touch's direction

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    int poolSize() const { return static_cast<int>(pool_.size()); }

private:
    static constexpr int kMouse = -1;  // the left button's entry among the fingers
    struct Pooled {
        engine::Ref<engine::ParticleSystem> particle;
        bool free = true;
    };
    struct Press {
        glm::vec2 start{0.0f};
        bool dragged = false;
    };

    // Follows one pointer this frame; true when it lifted as a tap.
    bool Track(int id, glm::vec2 position, bool lifted, bool& dragging);
    void PlayAt(glm::vec2 screenPosition);
    engine::ParticleSystem* Fetch();
    engine::ParticleSystem* Grow();

    std::vector<Pooled> pool_;
    std::map<int, Press> presses_;
};
