#pragma once
// The moves ride models are made of, as functions of the cycle's phase (0 at rest, back
// at rest at 1): speeding up and slowing down, turning about an axis, swinging to and fro,
// lifting and dropping, and placing a part along a direction.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/render/Model.h"

namespace desktop {

class RideMotion {
public:
    // Progress through the cycle that starts and ends at standstill: 0 at 0, 1 at 1.
    static float Ease(float phase);
    // How far into the ride it is: 0 at both ends, 1 in the middle, smooth at the ends.
    static float Swell(float phase);
    // A lift that climbs slowly, waits at the top, drops fast, bounces once and rests:
    // 0 at both ends, 1 at the top.
    static float DropHeight(float phase);

    // A turn of `degrees` about `axis` through `pivot` (the engine's sense: positive about
    // +y turns +z towards +x).
    static glm::mat4 About(glm::vec3 pivot, glm::vec3 axis, float degrees);
    // Moves the origin to `at` and turns +z to `forward`, keeping +y as upright as it can.
    static glm::mat4 Along(glm::vec3 at, glm::vec3 forward);
    // Moves the origin to `at` and turns +z by `yawDegrees` about +y.
    static glm::mat4 Place(glm::vec3 at, float yawDegrees);

    // A point on a circle round +y: angle 0 on +x, growing towards +z.
    static glm::vec3 OnCircle(float radius, float angle, float y);
    // Yaws (degrees) that turn +z away from the centre at `angle`, or along the circle the way
    // the angle grows.
    static float OutwardYaw(float angle);
    static float AlongYaw(float angle);
    // How many of `count` seats ride in group `group` of `groups` when seat i rides in i % groups.
    static int InGroup(int group, int groups, int count);

    // Whole turns about an axis over a cycle, starting and stopping gently.
    static Motion Spin(glm::vec3 pivot, glm::vec3 axis, float turns);
    // `swings` swings to and fro of up to `amplitude` degrees, growing and dying away.
    static Motion Swing(glm::vec3 pivot, glm::vec3 axis, float amplitude, int swings);
};

}  // namespace desktop
