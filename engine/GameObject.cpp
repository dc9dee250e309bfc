/*
 * Builds and rearranges the object tree while keeping three records in step: which scene owns an
 * object, where it hangs (a parent's children or the scene's roots), and its cached
 * activeInHierarchy_. Creation and reparenting update ownership and links first and settle the
 * active state last. A change of that state runs down the tree through PropagateActive, which has
 * DispatchActivation wake or disable the components of each object whose state really changed.
 * Waking, routines and destruction are handed to the current Engine, so one must exist.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), transform_(this), scene_(scene) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the transform still exists.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject()->scene() : &engine.scenes().active();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* go = owned.get();
    scene->Adopt(std::move(owned));
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        // Copying the flag is enough: a new object has activeSelf_ true and no components yet, so
        // there are no hooks to run.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        scene->AddRoot(go);
    }
    return go;
}

GameObject* GameObject::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "World/Island0/ST00" splits into root "World" and rest "Island0/ST00"; without a slash the
    // whole path is the root name and the rest is empty.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    SceneManager& scenes = Engine::Current().scenes();
    for (Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (GameObject* root : scene->roots()) {
            if (root->name() != rootName) continue;
            // A root with the right name but no such descendant doesn't end the search, since
            // another root may share its name.
            if (Transform* t = root->transform().Find(rest)) return t->gameObject();
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> owned, bool wantsUpdate, bool wantsLateUpdate) {
    Component* c = owned.get();
    c->gameObject_ = this;
    c->wantsUpdate_ = wantsUpdate;
    c->wantsLateUpdate_ = wantsLateUpdate;
    components_.push_back(std::move(owned));
    Engine& engine = Engine::Current();
    engine.Register(c);
    // During a build the wake is put off and the flag keeps DispatchActivation from waking it
    // early. On an inactive object neither branch runs, and activation wakes it later.
    if (engine.building()) {
        c->wakePending_ = true;
        engine.pendingWake_.push_back(c->id());
    } else if (activeInHierarchy_) {
        engine.Wake(c);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    PropagateActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    bool target = parentActive && activeSelf_;
    // Descendants depend on this object only through this flag, so if it stays the same the walk
    // can stop. Under an inactive parent, SetActive(true) therefore changes just activeSelf_.
    if (activeInHierarchy_ == target) return;
    activeInHierarchy_ = target;
    DispatchActivation(target);
    // Hooks may add or remove children; walk by index and re-read the size.
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        // Passes the flag as it is now, not `target`, because a hook may have switched this object
        // again.
        transform_.children_[i]->gameObject()->PropagateActive(activeInHierarchy_);
    }
}

void GameObject::DispatchActivation(bool nowActive) {
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (c->wakePending_) continue;    // the build in progress wakes it
            if (!activeInHierarchy_) return;  // a hook switched us off again
            engine.Wake(c);
        } else {
            if (c->enableDispatched_) {
                // Cleared before the call, so a hook that deactivates the object again can't get a
                // second OnDisable.
                c->enableDispatched_ = false;
                c->OnDisable();
            }
            engine.routines().StopAll(c);
        }
    }
}

void GameObject::ChangeParent(Transform* newParent) {
    Transform* oldParent = transform_.parent_;
    if (oldParent) {
        transform_.DetachFromParent();
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    if (newParent) {
        transform_.parent_ = newParent;
        newParent->children_.push_back(&transform_);
        Scene* target = newParent->gameObject()->scene_;
        if (target != scene_) MoveToScene(target);
    } else if (scene_) {
        scene_->AddRoot(this);
    }
    // Comes last because it may run hooks, which must find links and scene ownership already
    // settled.
    PropagateActive(newParent ? newParent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::MoveToScene(Scene* target) {
    // The whole subtree changes owner; the hierarchy itself stays as it is.
    bool wasRoot = transform_.parent_ == nullptr;
    // Collected before any owner changes, inactive objects included, so the walk is finished when
    // the moves begin.
    std::vector<GameObject*> subtree;
    VisitTree(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (GameObject* g : subtree) {
        Scene* from = g->scene_;
        if (from == target || !from) continue;
        std::unique_ptr<GameObject> owned = from->Release(g);
        target->Adopt(std::move(owned));
    }
    if (wasRoot) target->AddRoot(this);
}

int GameObject::RootIndex() const {
    if (!scene_) return 0;
    const auto& roots = scene_->roots();
    return rootSlot_ >= 0 ? static_cast<int>(rootSlot_) : static_cast<int>(roots.size());
}

void GameObject::SetRootIndex(int index) {
    if (!scene_ || rootSlot_ < 0) return;
    scene_->roots();  // no holes, so the slots are the places
    auto& roots = scene_->roots_;
    roots.erase(roots.begin() + rootSlot_);
    // Clamped after the erase, so the index counts places among the other roots: with A, B, C,
    // moving A to 5 gives 2, hence B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->rootSlot_ = static_cast<long>(i);
}

void Destroy(GameObject* go) {
    if (go) Engine::Current().QueueDestroy(go);
}

void Destroy(Component* c) {
    if (c) Engine::Current().QueueDestroy(c);
}

}  // namespace engine
