#pragma once
// The park's experience and level-up flows (the level-up panel).

#include <string>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/StaticEvent.h"

class Experience;

class ExperiencePanel : public engine::Component {
public:
    using OnEXPChanged = engine::StaticEvent<float, Experience*>;
    using OnEXPChangedCalculated = engine::StaticEvent<float, const std::string&, float>;
    using OnLevelUpSuccess = engine::StaticEvent<bool>;
    using OnPrestigeReady = engine::StaticEvent<const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&, bool,
                                                const std::string&>;
    using OnRewardSendPosition = engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    static inline OnEXPChanged onEXPChanged{"ExperiencePanel.onEXPChanged"};
    static inline OnEXPChangedCalculated onEXPChangedCalculated{"ExperiencePanel.onEXPChangedCalculated"};
    static inline OnLevelUpSuccess onLevelUpSuccess{"ExperiencePanel.onLevelUpSuccess"};
    static inline OnPrestigeReady onPrestigeReady{"ExperiencePanel.onPrestigeReady"};
    static inline engine::StaticEvent<> onInitialize{"ExperiencePanel.onInitialize"};
    static inline OnRewardSendPosition onRewardSendPosition{"ExperiencePanel.onRewardSendPosition"};
};
