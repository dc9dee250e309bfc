#pragma once
// A count-down of game time for routines, stepped once a frame from the next frame on,
// exactly as a loop of `co_await NextFrame{}` would (it is one, in a child routine, so the
// order of routines within a frame stays what it was). Each frame takes deltaTime × rate()
// off it: a rate of 0 holds it (a pause), a rate above 1 hurries it (a boost); without a
// rate it counts plain game time.
//     co_await engine::CountDown(seconds, rate);   // `rate` a named callable
// It ends at once when nothing is left, unless atLeastOneFrame: a routine that starts itself
// again after a zero wait would otherwise run forever within one frame.

#include <functional>

#include "engine/Routine.h"

namespace engine {

Routine CountDown(float seconds, std::function<float()> rate = {}, bool atLeastOneFrame = false);

}  // namespace engine
