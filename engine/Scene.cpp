/*
 * Keeps a scene's objects in an owning array without order and its roots in an ordered array of
 * plain pointers. An object stores its index in each array, so adding and removing need no search,
 * but code that moves an entry must update the stored index too.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // The engine tears objects down with their hooks before a scene goes; an object's
    // destructor touches neither its parent nor its children, so any order will do.
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* r : roots()) {
        if (r->name() == name) return r;
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    size_t at = go->sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[at]);
    // The last object fills the gap. When go is itself last, its entry is already null after the
    // move and must not be dereferenced.
    if (at + 1 != objects_.size()) {
        objects_[at] = std::move(objects_.back());
        objects_[at]->sceneSlot_ = at;
    }
    objects_.pop_back();
    RemoveRoot(go);
    go->scene_ = nullptr;
    return owned;
}

void Scene::AddRoot(GameObject* go) {
    if (go->rootSlot_ >= 0) return;
    go->rootSlot_ = static_cast<long>(roots_.size());
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    if (go->rootSlot_ < 0) return;
    roots_[static_cast<size_t>(go->rootSlot_)] = nullptr;
    go->rootSlot_ = -1;
    ++rootHoles_;
}

// Compacts in place: out never passes the entry being read, so no unread root is overwritten.
void Scene::CloseRootHoles() const {
    size_t out = 0;
    for (GameObject* r : roots_) {
        if (!r) continue;
        r->rootSlot_ = static_cast<long>(out);
        roots_[out++] = r;
    }
    roots_.resize(out);
    rootHoles_ = 0;
}

}  // namespace engine
