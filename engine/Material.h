#pragma once
// What a surface is drawn with, as data: a shader name and the named float properties
// game code animates ("_Transparency", "_Hue" of the sea). Renderers read the
// properties of the material on the object they draw; headless runs ignore it.

#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

class Material : public Cloneable<Material> {
public:
    std::string shader;

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 for a property that was never set, as shaders read an unset uniform.
    float GetFloat(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::map<std::string, float> floats_;
};

}  // namespace engine
