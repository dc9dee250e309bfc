#pragma once
// Hides (or shows) a set of objects each time this object becomes active.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class UI_TurnOffOnActive : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool ShowInstead = false;
    bool CollectChildren = false;  // fill the list with the direct children when created

    void Awake() override;
    void OnEnable() override { Apply(); }

    void ShowEverything();
    void HideEverything();

private:
    void Apply();
};
