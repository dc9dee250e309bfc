#pragma once
// The debug drawing of a path segment: markers every gizmosSpacing along the curve,
// lifted by gizmosOffSet, in gizmosColor. Renderers draw Markers() while drawGizmos is
// set (and the park's path drawing is switched on); the game itself never reads it.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/VertexPath.h"

class PathDebugDraw : public engine::Component {
public:
    static constexpr float minSpacing = 0.1f;
    // Whether renderers draw the park's paths at all (a development switch).
    static inline engine::ProcessStatic<bool> showPaths{"PathDebugDraw.showPaths", true};

    bool drawGizmos = true;
    glm::vec4 gizmosColor{0.0f, 1.0f, 1.0f, 1.0f};
    float gizmosScale = 1.0f;
    float gizmosSpacing = 3.0f;
    glm::vec3 gizmosOffSet{0.0f, 0.5f, 0.0f};

    // World-space markers from 0.1 on, one every spacing (at least minSpacing) while the
    // distance is below the path's length.
    std::vector<engine::VertexPath::Pose> Markers() const;
};
