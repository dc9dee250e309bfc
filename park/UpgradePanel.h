#pragma once
// The list from which the player builds and upgrades rides, with the prestige card.

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/StaticEvent.h"

class UpgradePanel : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using OnShowConfirmPrestige =
        engine::StaticEvent<const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&>;

    static inline NoArg onUpgrade{"UpgradePanel.onUpgrade"};
    static inline OnShowConfirmPrestige onShowConfirmPrestige{"UpgradePanel.onShowConfirmPrestige"};
};
