#pragma once
// Base of everything a weak handle (Ref<T>) can point at: game objects, their
// transforms and components. Each object holds a slot in one process-wide table;
// the slot's generation changes when the object dies, so stale handles read empty.

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/Prefetch.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is "no object"
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&);             // a copy is a new object with its own id
    Object& operator=(const Object&);  // keeps this object's id

    ObjectId id() const { return id_; }

    // Objects live in the object arena (see ObjectArena), so those made together lie together.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    // The live object behind an id, or nullptr once it has been destroyed. Inline: every
    // Ref read goes through here, many times per visitor per frame.
    static Object* Resolve(ObjectId id);
    // Starts loading the table slot behind `id`, for a loop that will Resolve it shortly.
    static void PrefetchSlot(ObjectId id);
    static uint32_t LiveCount();
    // How many objects have died so far (their ids read empty from then on). While it is
    // unchanged, a pointer some Ref resolved to earlier still points at that live object:
    // a hot loop may keep it and check only this count and the object's id.
    static uint64_t ReleaseCount();
    // The same for the objects someone asked to watch: how many of them have died so far.
    // A loop that keeps pointers to a few objects of its own watches them and checks this
    // count instead, which holds while bubbles, labels and flights come and go elsewhere.
    // An object is watched from Watch until it dies (watching it again changes nothing).
    static void Watch(const Object* object);
    static uint64_t WatchedReleaseCount();

private:
    ObjectId id_;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t watched = 0;  // 1 while someone counts on hearing of this object's death
};

// A read-only view of the slot table, kept current by Object.cpp whenever the table grows.
// Constant-initialised and trivially destructible, so it is valid before and after any
// static object's life.
struct ObjectSlotView {
    const ObjectSlot* slots = nullptr;
    uint32_t size = 0;
};
extern constinit ObjectSlotView objectSlots;
extern constinit uint64_t objectReleases;
extern constinit uint64_t watchedReleases;

}  // namespace detail

inline Object* Object::Resolve(ObjectId id) {
    // Slot 0 never holds an object, so the empty id needs no test of its own.
    const detail::ObjectSlotView view = detail::objectSlots;
    if (id.index >= view.size) return nullptr;
    const detail::ObjectSlot& s = view.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

inline uint64_t Object::ReleaseCount() {
    return detail::objectReleases;
}

inline uint64_t Object::WatchedReleaseCount() {
    return detail::watchedReleases;
}

inline void Object::PrefetchSlot(ObjectId id) {
    const detail::ObjectSlotView view = detail::objectSlots;
    if (id.index < view.size) Prefetch(view.slots + id.index);
}

}  // namespace engine
