/*
 * Gives a collider its object's tag, or an empty string while unattached.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"

namespace engine {

const std::string& Collider::tag() const {
    static const std::string none;
    return gameObject() ? gameObject()->tag() : none;
}

}  // namespace engine
