/*
 * Builds the scene objects for a path network: one object per segment, with its curve, its debug
 * drawing and a PathLogic holding the flags and links. Objects are created in the network's order,
 * so a segment's index also finds its PathLogic, both while linking and in the returned list.
 */
#include "scenes/PathObjects.h"

#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "park/PathDebugDraw.h"
#include "park/PathLogic.h"
#include "park/Structures.h"
#include "scenes/PathNetwork.h"

namespace {

glm::vec4 ColorOf(PathNetwork::Kind kind) {
    switch (kind) {
        case PathNetwork::Kind::walkway:
            return {0.0f, 1.0f, 1.0f, 1.0f};
        case PathNetwork::Kind::lane:
            return {1.0f, 0.85f, 0.2f, 1.0f};
        case PathNetwork::Kind::branch:
        case PathNetwork::Kind::exit:
            return {0.6f, 1.0f, 0.4f, 1.0f};
        case PathNetwork::Kind::crossing:
            return {0.9f, 0.5f, 1.0f, 1.0f};
        case PathNetwork::Kind::pier:
            return {1.0f, 0.55f, 0.2f, 1.0f};
        case PathNetwork::Kind::boat:
            return {0.3f, 0.5f, 1.0f, 1.0f};
    }
    return glm::vec4(1.0f);
}

}  // namespace

std::vector<PathLogic*> PathObjects::Build(const PathNetwork& network,
                                           const std::vector<engine::Transform*>& islands,
                                           const FindStructure& findStructure) {
    std::vector<engine::Transform*> folders;
    // One folder per island, in the order of the network's island indices. It gives the objects
    // the "Paths" level that PathNetwork::Name puts in its messages.
    for (engine::Transform* island : islands)
        folders.push_back(&engine::GameObject::Create("Paths", island)->transform());
    std::vector<PathLogic*> logic;
    logic.reserve(network.segments.size());
    for (const PathNetwork::Segment& s : network.segments) {
        engine::GameObject* go = engine::GameObject::Create(s.name, folders[static_cast<size_t>(s.island)]);
        go->AddComponent<engine::PathCreator>()->SetBezierPath(s.path);
        auto* draw = go->AddComponent<PathDebugDraw>();
        draw->gizmosColor = ColorOf(s.kind);
        draw->gizmosSpacing = s.kind == PathNetwork::Kind::boat ? 3.0f : 0.8f;
        auto* path = go->AddComponent<PathLogic>();
        path->forceReturnNextPath = s.forceReturnNextPath;
        path->setZeroDistance = s.setZeroDistance;
        path->isEndPath = s.isEndPath;
        path->isEndQueuePath = s.isEndQueuePath;
        // Asked only for segments with an owner, so findStructure has to know the structures by
        // the time the paths are built.
        if (!s.structure.empty()) path->structuresController = findStructure(s.structure);
        logic.push_back(path);
    }
    auto at = [&](int index) -> PathLogic* {
        return index >= 0 ? logic[static_cast<size_t>(index)] : nullptr;
    };
    // Links need a second pass, because next often points to a segment created later, as Walk0
    // does to Walk1. Negative indices become null.
    for (size_t i = 0; i < network.segments.size(); ++i) {
        const PathNetwork::Segment& s = network.segments[i];
        logic[i]->nextPath = at(s.next);
        logic[i]->logicPath = at(s.logic);
        logic[i]->jumpPath = at(s.jump);
    }
    return logic;
}
