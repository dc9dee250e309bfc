#pragma once
// Hides an object while any of its panels is shown, and shows it again when hidden.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
}
class UI_Panel;

class UI_Auto_Open_Close : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;
    std::vector<engine::Ref<UI_Panel>> uiPanels;

    void Awake() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};
