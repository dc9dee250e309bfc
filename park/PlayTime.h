#pragma once
// The park's game time for its routines: it stands still while the park is held (the
// skin view is open; rides, boats and piers wait for the player to come back).
//     co_await PlayTime::CountDown(seconds);
// The hold belongs to the park, so the world asks it here; the skin view above sets it.

#include "engine/CountDown.h"
#include "engine/ProcessStatic.h"
#include "engine/StaticEvent.h"

class PlayTime {
public:
    using OnHold = engine::StaticEvent<bool>;
    // Told each time the hold is set (true: held).
    static inline OnHold onHold{"PlayTime.onHold"};

    static bool IsHeld() { return held.get(); }
    // Setting the hold tells every listener of onHold.
    static void SetHeld(bool on) {
        held = on;
        onHold.Invoke(on);
    }

    // 1 while the park plays, 0 while the skin view holds it.
    static float Rate();
    static engine::Routine CountDown(float seconds);
    // At least one frame, however short: for a routine that starts itself again.
    static engine::Routine AtLeastOneFrame(float seconds);

private:
    static inline engine::ProcessStatic<bool> held{"PlayTime.held", false};
};
