/*
 * Gives each engine object a slot in one process-wide table and changes the slot's generation at
 * death, so ids taken earlier stop resolving. Constructors acquire a slot and the destructor
 * releases it; freed indices are reused last in, first out. The inline readers in the header go
 * through a published pointer and size instead of the vector, so that view has to follow each
 * growth.
 */
#include "engine/Object.h"

#include <vector>

#include "engine/ObjectArena.h"

namespace engine {

namespace detail {
constinit ObjectSlotView objectSlots;
constinit uint64_t objectReleases = 0;
constinit uint64_t watchedReleases = 0;
}  // namespace detail

namespace {

using Slot = detail::ObjectSlot;

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> free;
    uint32_t live = 0;
};

Table& table() {
    static Table* t = new Table();  // outlives every static object
    return *t;
}

// push_back may move the slots and leave the published pointer dangling until this runs. Reusing a
// freed slot moves nothing, so Acquire skips the call there.
void Publish(const Table& t) {
    detail::objectSlots = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
}

ObjectId Acquire(Object* o) {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        Publish(t);
    }
    t.slots[index].object = o;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

void Release(ObjectId id) {
    Table& t = table();
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    // An object with id {5, 1} leaves its slot at generation 2: the old id no longer matches, and
    // the next owner gets {5, 2}.
    ++s.generation;
    ++detail::objectReleases;
    if (s.watched) {
        // Cleared so that the slot's next owner starts out unwatched.
        s.watched = 0;
        ++detail::watchedReleases;
    }
    t.free.push_back(id.index);
    --t.live;
}

}  // namespace

Object::Object() : id_(Acquire(this)) {}
Object::Object(const Object&) : id_(Acquire(this)) {}
// Copying id_ would leave two objects sharing one slot, and both destructors would release it.
Object& Object::operator=(const Object&) {
    return *this;
}
Object::~Object() {
    Release(id_);
}

#if !ISLE_OBJECTS_FROM_ARENA
void* Object::operator new(std::size_t size) {
    return ::operator new(size);
}
void* Object::operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
// The unsized forms: clang leaves sized deallocation off unless asked for it.
void Object::operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
void Object::operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(p, align);
}
#else
void* Object::operator new(std::size_t size) {
    return ObjectArena::Shared().Allocate(size);
}
void* Object::operator new(std::size_t size, std::align_val_t align) {
    return ObjectArena::Shared().Allocate(size, static_cast<size_t>(align));
}
void Object::operator delete(void* p, std::size_t size) noexcept {
    ObjectArena::Shared().Free(p, size);
}
void Object::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ObjectArena::Shared().Free(p, size, static_cast<size_t>(align));
}
#endif

void Object::Watch(const Object* object) {
    if (!object) return;
    Table& t = table();
    const ObjectId id = object->id();
    if (id.index < t.slots.size() && t.slots[id.index].generation == id.generation)
        t.slots[id.index].watched = 1;
}

uint32_t Object::LiveCount() {
    return table().live;
}

}  // namespace engine
