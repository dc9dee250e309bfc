#pragma once
// A named scene: it owns its game objects and keeps its root objects in order. Adding
// and removing a root are O(1): a removed root leaves a hole that is closed up, keeping
// the order, the next time the roots are read.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const {
        if (rootHoles_ > 0) CloseRootHoles();
        return roots_;
    }
    GameObject* FindRoot(std::string_view name) const;
    size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void CloseRootHoles() const;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::vector<GameObject*> roots_;
    mutable size_t rootHoles_ = 0;
};

}  // namespace engine
