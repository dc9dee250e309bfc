/*
 * Looks a property up with find, so reading never adds one.
 */
#include "engine/Material.h"

namespace engine {

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
