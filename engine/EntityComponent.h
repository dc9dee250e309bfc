#pragma once
// A component that is in the EntityRegistry of its type exactly while it is enabled on an
// active object (from OnEnable to OnDisable; destruction unregisters too). An entity
// system then walks it instead of the component updating itself:
//
//   class Visitor : public engine::EntityComponent<Visitor> { public: void EntityUpdate(); };
//   class VisitorSystem : public engine::EntitySystem {
//       void OnUpdate() override {
//           engine::EntityRegistry<Visitor>::ForEach([](Visitor& v) { v.EntityUpdate(); });
//       }
//   };
//
// OnEnable and OnDisable are taken (so registration cannot be lost by an override that
// forgets its base); a derived class uses OnEntityEnable / OnEntityDisable, called right
// after registering and unregistering.

#include "engine/Component.h"
#include "engine/EntityRegistry.h"

namespace engine {

template <class T, class Base = Component>
class EntityComponent : public Base {
public:
    EntityComponent() = default;
    ~EntityComponent() override {
        // Normally already gone through OnDisable; this covers teardown paths without it.
        if (entitySlot_ >= 0) EntityRegistry<T>::Instance().RemoveSlot(entitySlot_);
    }

    void OnEnable() final {
        EntityRegistry<T>::Instance().Add(static_cast<T*>(this));
        OnEntityEnable();
    }
    void OnDisable() final {
        EntityRegistry<T>::Instance().Remove(static_cast<T*>(this));
        OnEntityDisable();
    }

    bool isRegistered() const { return entitySlot_ >= 0; }

protected:
    // A copy (Instantiate) is a new component, not yet registered.
    EntityComponent(const EntityComponent& other) : Base(other) {}

    virtual void OnEntityEnable() {}
    virtual void OnEntityDisable() {}

private:
    template <class>
    friend class EntityRegistry;
    int entitySlot_ = -1;
};

}  // namespace engine
