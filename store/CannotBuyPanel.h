#pragma once
// The not-enough-gems panel: a shop view whose gem price the wallet cannot pay opens it.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
}
class UI_Panel;

class CannotBuyPanel : public engine::Component {
public:
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDescription;

    void Awake() override;
    void OnDestroy() override;
    // Empty texts keep the panel's own.
    void Show(const std::string& title, const std::string& desc);

private:
    engine::Subscription cannotBuy_;
};
