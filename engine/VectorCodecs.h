#pragma once
// Codecs for a strict read or write (RecordJson::ReadStrict, WriteStrict) of a glm vector,
// written as [x, y, z]: each component a number in the float range, named by its index when
// it is not. A codec set of one's own derives from this one (and says `using
// VectorCodecs::Read; using VectorCodecs::Write;`) to add its types.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/Record.h"

namespace engine {

struct VectorCodecs {
    template <class P>
    bool Read(glm::vec3& field, StrictValue<P>& value) {
        const nlohmann::ordered_json& json = value.json();
        if (!json.is_array()) return value.FailExpected("[x, y, z]");
        if (json.size() != 3)
            return value.Fail(fmt::format("expected [x, y, z], found {} values", json.size()));
        std::vector<float> xyz;
        if (!value.ReadGeneric(xyz)) return false;
        field = {xyz[0], xyz[1], xyz[2]};
        return true;
    }

    bool Write(const glm::vec3& field, nlohmann::ordered_json& out, std::string& problem) {
        out = nlohmann::ordered_json::array();
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(field[i])) {
                problem = fmt::format("component {} is not a finite number", i);
                return false;
            }
            out.push_back(RecordJson::FloatToJson(field[i]));
        }
        return true;
    }
};

}  // namespace engine
