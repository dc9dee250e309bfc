#pragma once
// The sim's taps on the park and its camera, as a player's finger makes them: a ray through
// the screen point of the target's centre, through the scene's Tap. Each returns an empty
// text on success, else the command's whole error line ("tap: ...", "camera rotate: ...").

#include <functional>
#include <string>

struct SimCommand;
class World;
namespace engine {
class Collider;
}

class SimTaps {
public:
    // tap PATH: the object's collider (or its first child's).
    static std::string Tap(const SimCommand& cmd, const World* world);
    // buy UID (its price sign) and boost UID (its tap-boost target).
    static std::string Ride(const SimCommand& cmd, const World* world);
    // chest, emoji [KIND]: the floating chest box or an emoji bubble that is shown.
    static std::string Surprise(const SimCommand& cmd, const World* world);
    // camera N, camera rotate DEGREES; `frame` runs one game frame (false: the run ended).
    static std::string Camera(const SimCommand& cmd, World* world, const std::function<bool()>& frame);
    // A tap on this collider, `what` naming it in errors; off, off screen or covered is an error.
    static std::string At(const SimCommand& cmd, engine::Collider* collider, const std::string& what,
                          const World* world);
};
