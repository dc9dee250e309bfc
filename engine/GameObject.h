#pragma once
// A named object in a scene: a transform, an active flag and components. The scene
// owns it; everything else refers to it through Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the root of the scene being built, or else of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Any object (active or not) by its hierarchy path: "World/Island0/ST00". Roots are
    // searched in the active scene, then among the objects kept across loads.
    static GameObject* Find(std::string_view path);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    std::string Path() const;  // "World/Island0/ST00"

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned), kOverridesUpdate<T>, kOverridesLate<T>);
        return c;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class Instantiator;
    friend class SceneManager;

    // Only components that declare Update/LateUpdate go on the per-frame lists. Hooks
    // must be public for this check.
    template <class T>
    static constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    template <class T>
    static constexpr bool kOverridesLate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

    GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> c, bool wantsUpdate, bool wantsLateUpdate);
    void ChangeParent(Transform* newParent);
    void MoveToScene(Scene* scene);
    void PropagateActive(bool nowActive);
    void DispatchActivation(bool nowActive);
    int RootIndex() const;
    void SetRootIndex(int index);

    // Pre-order walk; `visit` returns false to stop. Inactive subtrees are skipped
    // unless includeInactive.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* c : transform_.children()) {
            if (!c->gameObject()->VisitTree(includeInactive, visit)) return false;
        }
        return true;
    }

    // The transform 48 bytes in, so that in an object block (which starts a cache line, see
    // ObjectArena) its pose, what a move reads and writes, fills exactly the second line.
    std::string name_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;
    long rootSlot_ = -1;  // its place in its scene's roots, -1 when it has a parent
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* go);
void Destroy(Component* c);

}  // namespace engine
