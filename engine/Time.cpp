/*
 * Forwards each call to the TimeState of the current engine, so an engine must be running. Times
 * are summed as doubles and narrowed to float only on return; timeAsDouble keeps the full
 * precision for long runs.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

static TimeState& State() {
    return Engine::Current().time();
}

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().unscaledTime);
}
int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so game time can stand still but not run backwards.
    State().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace engine
