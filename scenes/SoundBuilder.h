#pragma once
// The game scene's sounds: the pool of sound objects, the click of every button, a sound on
// every panel as it opens, and the players that the fireworks and other scene objects call.

namespace engine {
class GameObject;
}
class SfxController;
struct GameSceneContext;

class SoundBuilder {
public:
    static void Build(GameSceneContext& context);
    // A controller on `target` that plays the named sound when asked (and, with
    // `onEnable`, whenever the object is shown). Null with a log line for an unknown sound.
    static SfxController* Player(engine::GameObject* target, const char* sound, bool onEnable);
};
