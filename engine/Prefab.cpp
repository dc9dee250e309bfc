/*
 * Builds object trees in two ways: by running a template's stored builder, or by walking an
 * existing object and copying it with its children. Both paths bracket the work with BeginBuild
 * and EndBuild on the current engine. A copy takes two passes: Instantiator creates the objects
 * and components while noting each original and its copy in a CloneMap, then every copied
 * component gets OnCloned with the finished map.
 */
#include "engine/Prefab.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Prefab::Prefab(std::string name, Build build)
    : data_(std::make_shared<Data>(Data{std::move(name), std::move(build)})) {}

const std::string& Prefab::name() const {
    // A default-constructed Prefab has no data; the static empty string gives the returned
    // reference something that outlives the call.
    static const std::string none;
    return data_ ? data_->name : none;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!data_ || !data_->build) {
        Debug::LogError("Instantiate: the template is empty");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* go = data_->build(parent);
    engine.EndBuild();
    return go;
}

Object* CloneMap::Find(ObjectId original) const {
    auto it = map_.find(Key(original));
    return it == map_.end() ? nullptr : it->second;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab.Instantiate(parent);
}

class Instantiator {
public:
    static GameObject* Copy(const GameObject& original, Transform* parent, CloneMap& map,
                            std::vector<Component*>& copies, bool root) {
        GameObject* go = GameObject::Create(original.name(), parent);
        go->tag_ = original.tag_;
        go->layer_ = original.layer_;
        const Transform& from = original.transform();
        // A root copied without a parent loses whatever its original inherited, so it takes the
        // world pose: local x 2 under a plain parent at x 10 becomes x 12.
        if (root && !parent) {
            go->transform().SetPositionAndRotation(from.position(), from.rotation());
            go->transform().SetLocalScale(from.lossyScale());
        } else {
            go->transform().SetLocalPosition(from.localPosition());
            go->transform().SetLocalRotation(from.localRotation());
            go->transform().SetLocalScale(from.localScale());
        }
        // The object and its transform have separate ids, so both are entered and a reference to
        // either can be remapped.
        map.Add(original.id(), go);
        map.Add(original.transform().id(), &go->transform());
        // The copies wake when the whole tree exists (the build ends), if active.
        go->SetActive(original.activeSelf());
        for (const auto& c : original.components()) {
            std::unique_ptr<Component> copy = c->CloneComponent();
            if (!copy) {
                Debug::LogWarning("Instantiate: " + c->TypeName() + " on '" + original.name() +
                                  "' cannot be copied; left out");
                continue;
            }
            // Attach takes ownership, so the plain pointer is fetched before the move.
            Component* raw = copy.get();
            go->Attach(std::move(copy), c->wantsUpdate_, c->wantsLateUpdate_);
            map.Add(c->id(), raw);
            copies.push_back(raw);
        }
        for (Transform* child : original.transform().children()) {
            Copy(*child->gameObject(), &go->transform(), map, copies, false);
        }
        return go;
    }
};

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    CloneMap map;
    std::vector<Component*> copies;
    GameObject* go = Instantiator::Copy(original, parent, map, copies, true);
    // Waits until the whole tree is copied, so a reference to an object copied later is found too.
    // Remap leaves references to objects outside the tree unchanged.
    for (Component* c : copies) c->OnCloned(map);
    engine.EndBuild();
    return go;
}

}  // namespace engine
