/*
 * Loads scenes by name through registered builder functions and swaps the active scene. Requests
 * only record what to load; ProcessLoads makes the switch, so the calling scene is not torn down
 * inside its own request. A plain request wins over an asynchronous one and cancels it. Activate
 * unloads the old scene, builds the new one and then invokes sceneLoaded; objects moved to the
 * persistent scene stay out of that teardown.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Created on first use and never deleted, so static initialisers elsewhere can register builders
// in whatever order they run.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static auto* builders = new std::map<std::string, SceneManager::Builder, std::less<>>();
    return *builders;
}

}  // namespace

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasBuilder(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().scenes().RequestLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().scenes().RequestLoadAsync(name);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().scenes().active();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    Engine::Current().scenes().KeepAcrossLoads(go);
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

bool SceneManager::RequestLoad(const std::string& name) {
    if (!HasBuilder(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return false;
    }
    // A second request before the next ProcessLoads replaces the first.
    pending_ = name;
    hasPending_ = true;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(const std::string& name) {
    if (!HasBuilder(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return nullptr;
    }
    if (async_ && !async_->done_) async_->cancelled_ = true;
    async_ = std::make_shared<AsyncOperation>(name);
    return async_;
}

void SceneManager::KeepAcrossLoads(GameObject* go) {
    if (!go) return;
    if (go->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + go->name() + "'");
        return;
    }
    if (go->scene() == persistent_.get()) return;
    go->MoveToScene(persistent_.get());
}

void SceneManager::ProcessLoads() {
    if (hasPending_) {
        // Cleared before Activate, so a load requested by the builder or a sceneLoaded listener
        // stays pending for the next call.
        hasPending_ = false;
        if (async_ && !async_->done_) async_->cancelled_ = true;
        async_.reset();
        Activate(pending_);
        return;
    }
    if (!async_) return;
    if (async_->cancelled_) {
        async_.reset();
        return;
    }
    // With asyncLoadFrames at 2, progress goes 0.45, then 0.9, and holds there until
    // allowSceneActivation is set. The max prevents division by zero.
    const float step = 0.9f / static_cast<float>(std::max(1, engine_.config().asyncLoadFrames));
    if (async_->progress_ < 0.9f) async_->progress_ = std::min(0.9f, async_->progress_ + step);
    if (async_->progress_ >= 0.9f && async_->allowSceneActivation) {
        // Moved out first, so an asynchronous load requested during Activate gets its own place in
        // async_ and does not cancel this one. Listeners of sceneLoaded still see this operation
        // as not done.
        std::shared_ptr<AsyncOperation> op = std::move(async_);
        Activate(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneManager::Unload(Scene& scene) {
    // Roots in order; each takes its subtree with it.
    // By index: a destroyed root leaves a hole, and roots made meanwhile go to the end.
    for (size_t i = 0; i < scene.roots_.size(); ++i) {
        // Reads roots_ directly, because roots() would close the holes and shift later entries
        // under the index.
        GameObject* root = scene.roots_[i];
        if (!root) continue;
        engine_.DestroyNow(root);
        if (i < scene.roots_.size() && scene.roots_[i] == root) scene.RemoveRoot(root);
    }
    scene.roots_.clear();
    scene.rootHoles_ = 0;
    scene.objects_.clear();
}

void SceneManager::Activate(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) return;
    // The old scene stays active while its objects are torn down, and the new one is already
    // active when its builder runs.
    Unload(*active_);
    active_ = std::make_unique<Scene>(name);
    // The copy keeps the running function intact even if the builder registers its own name again,
    // which assigns over the map entry.
    Builder builder = it->second;  // a builder may register others
    engine_.BeginBuild();
    builder(*active_);
    engine_.EndBuild();
    sceneLoaded.Invoke(*active_);
}

void SceneManager::UnloadAll() {
    Unload(*active_);
    Unload(*persistent_);
}

}  // namespace engine
