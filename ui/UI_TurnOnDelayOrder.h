#pragma once
// Shows a list of objects one after another (or hides them one after another), so the
// rows of a panel come in as a cascade.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class UI_TurnOnDelayOrder : public engine::Component {
public:
    enum class CollectMode {
        SceneList = 0,       // the list as the scene set it
        CollectOnAwake = 1,  // the direct children, taken when created
        CollectOnEnable = 2  // the direct children, taken on each activation
    };

    CollectMode collectMode = CollectMode::SceneList;
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool DoOnEnable = false;
    bool turnOffInstead = false;
    bool onlyDoOnParentActive = false;  // skip, without waiting, objects whose parent is hidden
    float delayPerObject = 0.05f;
    // Set: the waits follow the time scale, except that a stopped game (time scale 0)
    // waits in real time, so the cascade never hangs behind a paused game. Unset: real time.
    bool useRealTime = true;

    void Awake() override;
    void OnEnable() override;

    // Runs the cascade now (what activation does with DoOnEnable).
    void Play();

private:
    enum Slot { kOrder };
    void CollectChildren();
    engine::Routine Order();
};
