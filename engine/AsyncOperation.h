#pragma once
// Progress of an asynchronous scene load. The load stops at 0.9 until
// allowSceneActivation is set; the scene then activates at the start of a frame and
// progress becomes 1.

#include <string>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }

    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace engine
