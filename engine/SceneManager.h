#pragma once
// Scenes are built by builder functions registered under their names. Loading
// replaces the active scene at the start of a frame; objects marked to survive
// loads live in a scene of their own that is never unloaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Builders are process-wide: register once, load in any engine.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasBuilder(std::string_view name);

    // The running engine's scenes, in the familiar static form.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    static void DontDestroyOnLoad(GameObject* go);

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    bool RequestLoad(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);
    void KeepAcrossLoads(GameObject* go);

    // Frame step 0.
    void ProcessLoads();
    // Engine teardown: every object of every scene, with their hooks.
    void UnloadAll();

    // Raised after a scene has been built and woken.
    Event<Scene&> sceneLoaded;

private:
    void Activate(const std::string& name);
    void Unload(Scene& scene);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    bool hasPending_ = false;
    std::shared_ptr<AsyncOperation> async_;
};

}  // namespace engine
