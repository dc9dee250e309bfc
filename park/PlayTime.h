#pragma once
// The park's game time for its routines: it stands still while the skin view is open
// (rides, boats and piers wait for the player to come back).
//     co_await PlayTime::CountDown(seconds);

#include "engine/CountDown.h"

class PlayTime {
public:
    // 1 while the park plays, 0 while the skin view holds it.
    static float Rate();
    static engine::Routine CountDown(float seconds);
    // At least one frame, however short: for a routine that starts itself again.
    static engine::Routine AtLeastOneFrame(float seconds);
};
