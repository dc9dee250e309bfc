/*
 * Keeps templates in one process-wide map from name to Prefab; making an object looks the name up
 * and hands over to the template's own builder.
 */
#include "engine/PrefabRegistry.h"

#include <map>

#include "engine/Debug.h"

namespace engine {
namespace {
// Built on first use and not freed, so it works during static initialisation and exit. The
// transparent std::less<> lets Find search by string_view without making a string.
std::map<std::string, Prefab, std::less<>>& Registry() {
    static auto* registry = new std::map<std::string, Prefab, std::less<>>();
    return *registry;
}
}  // namespace

void PrefabRegistry::Register(const Prefab& prefab) {
    Registry()[prefab.name()] = prefab;
}

const Prefab* PrefabRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject* PrefabRegistry::Instantiate(std::string_view name, Transform* parent) {
    const Prefab* prefab = Find(name);
    if (!prefab) {
        Debug::LogError("No object template named '" + std::string(name) + "'");
        return nullptr;
    }
    return prefab->Instantiate(parent);
}

}  // namespace engine
