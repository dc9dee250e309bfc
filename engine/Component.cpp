/*
 * Implements the parts of a component that need its game object or the current engine. SetEnabled
 * fires the enable and disable hooks, and the routine calls are passed on to the engine's
 * routines().
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

Component::~Component() {
    // A component may be destroyed while no engine is current, and then there is nothing to
    // unregister from.
    if (Engine::HasCurrent()) Engine::Current().Unregister(this);
}

Transform* Component::transform() const {
    return gameObject_ ? &gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The name is returned by reference, so the empty one has to be static.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Unless the component is awake on an active object, only the flag changes and no hook runs.
    if (!awoken_ || destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enableDispatched_) {
        // Set before the hook runs, so a SetEnabled call made inside it sees OnEnable as already
        // dispatched.
        enableDispatched_ = true;
        OnEnable();
        Engine::Current().QueueStart(this);
    } else if (!on && enableDispatched_) {
        enableDispatched_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(this, kNoSlot, std::move(routine));
}

RoutineHandle Component::StartRoutine(int slot, Routine routine) {
    return Engine::Current().routines().Start(this, slot, std::move(routine));
}

void Component::StopRoutine(int slot) {
    Engine::Current().routines().StopSlot(this, slot);
}
void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(this);
}

bool Component::IsRoutineRunning(int slot) const {
    return Engine::Current().routines().IsSlotRunning(this, slot);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
