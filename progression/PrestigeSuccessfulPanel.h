#pragma once
// Shown once after a prestige restart: the multiplier before and after and the silver
// tickets won, which continue grants. Until continue is tapped the saved flag keeps the
// panel coming back at every start.

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class PlayerSave;
class UI_Panel;
class World;
struct Database;

class PrestigeSuccessfulPanel : public engine::Component {
public:
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;
    static inline OnRewardSendPosition onRewardSendPosition{"PrestigeSuccessfulPanel.onRewardSendPosition"};

    // Scene references.
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Text> currentTicketPriceMultiplierText;
    engine::Ref<engine::Text> nextTicketPriceMultiplierText;
    engine::Ref<engine::Text> prestigeRewardText;
    engine::Ref<engine::Image> prestigeCurrencyIcon;  // beside the tickets won
    engine::Ref<engine::Button> continueButton;

    void Awake() override;
    void OnDestroy() override;

    void OnWorldSpawned(World* world);
    void OnContinueButtonTap();

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();

private:
    enum Slot { kShow };
    // The panel prewarm shows and then hides every panel when the world spawns; this one
    // opens once the prewarm is over so that it stays open.
    engine::Routine ShowAfterPrewarm();

    engine::Subscription worldSpawned_;
    engine::Subscription continueTap_;
};
