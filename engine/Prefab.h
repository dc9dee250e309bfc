#pragma once
// Object templates. A Prefab is a named builder that makes a fresh object tree; the
// other form copies an existing (usually inactive) template object with its children
// and every component that can be copied. Either way the new objects wake together
// once the whole tree exists.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Build = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Build build);

    const std::string& name() const;
    explicit operator bool() const { return static_cast<bool>(data_); }
    GameObject* Instantiate(Transform* parent = nullptr) const;

    friend bool operator==(const Prefab& a, const Prefab& b) { return a.data_ == b.data_; }

private:
    struct Data {
        std::string name;
        Build build;
    };
    std::shared_ptr<const Data> data_;
};

// Maps objects of a copied template to their copies, for Component::OnCloned.
class CloneMap {
public:
    Object* Find(ObjectId original) const;
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Object* copy = Find(ref.id())) ref = Ref<T>(static_cast<T*>(copy));
    }
    void Add(ObjectId original, Object* copy) { map_[Key(original)] = copy; }

private:
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
    std::unordered_map<uint64_t, Object*> map_;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A copy of `original` (local pose kept relative to `parent`, or the original's world
// pose at the root). Components that cannot be copied are left out with a log line.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
