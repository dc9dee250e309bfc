#pragma once
// Base of everything a weak handle (Ref<T>) can point at: game objects, their
// transforms and components. Each object holds a slot in one process-wide table;
// the slot's generation changes when the object dies, so stale handles read empty.

#include <cstdint>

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

    // The live object behind an id, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id);
    static uint32_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace engine
