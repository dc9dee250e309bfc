#pragma once
// Frame time of the running engine, in the familiar static form. Game time is
// scaled by timeScale; unscaled time follows the frames as they are stepped (the
// programs step in fixed increments, so both are reproducible).

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;          // sum of scaled frame times
    double unscaledTime = 0;  // sum of unscaled frame times
    int64_t frameCount = 0;
    float timeScale = 1;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();  // unscaled time since the engine started
    static int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
