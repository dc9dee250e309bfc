#pragma once
// The skin-selection view. While it is open (IsSkinsSelecting) walking, boats, ride
// cycles, progress bars, boosts and passive experience stand still.

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/StaticEvent.h"

class SkinsPanel : public engine::Component {
public:
    using OnPause = engine::StaticEvent<bool>;
    using OnFocus = engine::StaticEvent<engine::Object*>;

    static inline OnPause onPause{"SkinsPanel.onPause"};
    static inline OnFocus onFocus{"SkinsPanel.onFocus"};

    static bool IsSkinsSelecting() { return isSkinSelecting.get(); }
    // Setting the flag tells every listener of onPause.
    static void SetSkinsSelecting(bool on) {
        isSkinSelecting = on;
        onPause.Invoke(on);
    }

private:
    static inline engine::ProcessStatic<bool> isSkinSelecting{"SkinsPanel.isSkinSelecting", false};
};
