/*
 * Samples the curve on the same object into lifted marker poses, worked out afresh on each call.
 */
#include "park/PathDebugDraw.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PathCreator.h"

std::vector<engine::VertexPath::Pose> PathDebugDraw::Markers() const {
    std::vector<engine::VertexPath::Pose> markers;
    auto* curve = gameObject()->GetComponent<engine::PathCreator>();
    if (!drawGizmos || !curve) return markers;
    const engine::VertexPath& path = curve->path();
    // The floor keeps the step positive, so a spacing of zero or less cannot loop forever.
    const float spacing = std::max(gizmosSpacing, minSpacing);
    for (float d = 0.1f; d < path.length(); d += spacing) {
        engine::VertexPath::Pose pose = path.GetPoseAtDistance(d, engine::EndOfPathInstruction::Loop);
        pose.point += gizmosOffSet;
        markers.push_back(pose);
    }
    return markers;
}
