#pragma once
// A behaviour attached to a game object. The engine calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (before the first
// Update), Update and LateUpdate every frame while enabled and active, OnDisable,
// OnDestroy. Routines run on their host component and stop when its object is
// deactivated or destroyed.

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines hosted by this component. Starting runs the routine at once up to its
    // first wait. On an inactive object nothing starts (a log line says so).
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(int slot, Routine routine);
    void StopRoutine(int slot);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(int slot) const;
    int RoutineCount() const { return static_cast<int>(routines_.size()); }

    // Copying for Instantiate of a template object: a component type that can be
    // copied derives from Cloneable<T>. OnCloned lets a copy point its handles at the
    // copies of objects inside the same template.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    virtual void OnCloned(const CloneMap& /*map*/) {}

    std::string TypeName() const;

protected:
    // A copy takes the settings (enabled) but none of the run state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    friend class SceneManager;
    friend class Instantiator;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDispatched_ = false;  // OnEnable called and not yet matched by OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool startQueued_ = false;
    bool wakePending_ = false;  // made during a build; woken when the build ends
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int allSlot_ = -1;
    std::vector<RoutineHandle> routines_;
};

template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
