#pragma once
// One running game: the frame loop, the scenes, the routines, time and input. The
// programs create one Engine and call Tick(dt) once per frame; tests create their
// own. Game code reaches it through Engine::Current() or the static helpers
// (Time, Input, SceneManager).
//
// The order within a frame:
//   0. scene loads that were asked for
//   1. input for this frame
//   2. Start of new components, then Update
//   3. entity systems
//   4. routines waiting for the next frame, for seconds or for a condition
//   5. LateUpdate
//   6. rendering (the desktop program only)
//   7. routines waiting for the end of the frame, then deferred destroys

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

class Component;
class GameObject;
class Object;
class SceneManager;
class EntitySystem;

struct EngineConfig {
    int asyncLoadFrames = 3;  // frames an asynchronous scene load takes to reach 0.9
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Tick(float dt);

    const TimeState& time() const { return time_; }
    TimeState& time() { return time_; }
    Input& input() { return input_; }
    Scheduler& routines() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    const EngineConfig& config() const { return config_; }

    // Entity systems run in the order they were added (step 3). The engine does not own them.
    void AddSystem(EntitySystem* system);
    void RemoveSystem(EntitySystem* system);

    // Step 6; the desktop program sets it.
    std::function<void()> render;

    // Objects made between BeginBuild and EndBuild are woken together at the end
    // (Awake, then OnEnable), the way a scene or a template comes to life as a whole.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Application-wide messages to every component on an active object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Immediate teardown of an object (scene unloads, the engine's end).
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);

    size_t componentCount() const;

    // Takes a component out of the per-frame Update walk for good (copies of it made by
    // Instantiate stay out too): for components that a system drives instead.
    void StopUpdates(Component* c);

private:
    friend class GameObject;
    friend class Component;

    void Register(Component* c);
    void Unregister(Component* c);
    void Wake(Component* c);  // Awake + OnEnable if its object is active
    void QueueStart(Component* c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys();
    void Compact();

    EngineConfig config_;
    TimeState time_;
    Input input_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<EntitySystem*> systems_;
    std::vector<Component*> all_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> pendingWake_;
    std::vector<ObjectId> pendingDestroy_;
    int buildDepth_ = 0;
    size_t allHoles_ = 0;
    size_t updateHoles_ = 0;
    size_t lateUpdateHoles_ = 0;
    bool systemHoles_ = false;
    bool listsHaveHoles_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
