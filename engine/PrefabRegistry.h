#pragma once
// Object templates by name, so design data can name them ("World01", a skin's model).
// Process-wide: the scene builders register theirs once.

#include <string>
#include <string_view>

#include "engine/Prefab.h"

namespace engine {

class GameObject;
class Transform;

class PrefabRegistry {
public:
    static void Register(const Prefab& prefab);  // under prefab.name(); replaces one of that name
    static const Prefab* Find(std::string_view name);
    // Makes one; logs and gives nullptr when no template has that name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

}  // namespace engine
