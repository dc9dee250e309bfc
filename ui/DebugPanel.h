#pragma once
// The developer panel's events: most of its cheats are static events that the feature
// classes answer (the panel's widgets and buttons come with the panel itself).

#include "engine/Component.h"
#include "engine/StaticEvent.h"

class DebugPanel : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using OnCheatPrestige = engine::StaticEvent<>;
    using OnIdleEarningCheat = engine::StaticEvent<int>;
    using OnBooleanChanged = engine::StaticEvent<bool>;

    static inline NoArg onParkLevelUp{"DebugPanel.onParkLevelUp"};
    static inline OnCheatPrestige onCheatPrestige{"DebugPanel.onCheatPrestige"};
    // Pretend this many seconds were spent away.
    static inline OnIdleEarningCheat onIdleEarningCheat{"DebugPanel.onIdleEarningCheat"};
    static inline NoArg onCheatQuest{"DebugPanel.onCheatQuest"};
    static inline NoArg onIAPDailyRewardNextDay{"DebugPanel.onIAPDailyRewardNextDay"};
    static inline NoArg onCheatEarningCurrency{"DebugPanel.onCheatEarningCurrency"};
    // isTrue: hide the state labels.
    static inline OnBooleanChanged onBoatDebugStateChange{"DebugPanel.onBoatDebugStateChange"};
    static inline OnBooleanChanged onVisitorDebugStateChange{"DebugPanel.onVisitorDebugStateChange"};
    static inline OnBooleanChanged onStructureDebugStateChange{"DebugPanel.onStructureDebugStateChange"};
    static inline OnBooleanChanged onAutoRotateValueChanged{"DebugPanel.onAutoRotateValueChanged"};
    static inline OnBooleanChanged onFocusValueChanged{"DebugPanel.onFocusValueChanged"};
};
