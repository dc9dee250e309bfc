#include "scenes/WorldBuilder.h"

#include <memory>

#include "data/Database.h"
#include "data/StructuresData.h"
#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "engine/PrefabRegistry.h"
#include "engine/Transform.h"
#include "park/Bridge.h"
#include "park/Island.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/World.h"
#include "ui/CenterPointFocus.h"

namespace {

using engine::GameObject;
using engine::Transform;

GameObject* Part(const char* name, Transform* parent, const std::string& model, glm::vec4 color,
                 glm::vec3 size = glm::vec3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    auto* visual = go->AddComponent<engine::MeshVisual>();
    visual->model = model;
    visual->color = color;
    visual->size = size;
    return go;
}

Structures* MakeStructure(const WorldLayout::Structure& s, Transform* island, StructuresData* data) {
    GameObject* go = GameObject::Create(s.uid, island);
    go->transform().SetLocalPosition(s.at);
    go->transform().SetLocalEulerAngles({0.0f, s.facing, 0.0f});
    Structures* ride = nullptr;
    switch (s.kind) {
        case WorldLayout::Kind::pier: {
            auto* pier = go->AddComponent<Piers>();
            pier->isPremium = s.premium;
            ride = pier;
            break;
        }
        case WorldLayout::Kind::bridge:
            ride = go->AddComponent<Bridge>();
            break;
        case WorldLayout::Kind::ride:
        case WorldLayout::Kind::coaster:
            ride = go->AddComponent<Structures>();
            break;
    }
    ride->structuresData = data;
    Transform* t = &go->transform();
    GameObject* model = Part("Model", t, s.model.empty() ? "box" : s.model, {0.95f, 0.55f, 0.25f, 1});
    ride->mainModel = model;
    ride->objInactive = Part("Inactive", t, "construction", {0.6f, 0.6f, 0.6f, 1});
    ride->objPathActive = Part("PathActive", t, "path", {0.85f, 0.8f, 0.7f, 1});
    return ride;
}

}  // namespace

bool WorldBuilder::Register(const WorldLayout& layout, Database& database, std::string* error) {
    for (const auto& island : layout.islands) {
        for (const auto& s : island.structures) {
            if (!database.GetStructuresData(s.uid)) {
                if (error)
                    *error = "world " + layout.name + ": " + island.name + "/" + s.uid + ": no design record";
                return false;
            }
        }
        if (!island.targetToForceShowRepair.empty() &&
            !database.GetStructuresData(island.targetToForceShowRepair)) {
            if (error)
                *error = "world " + layout.name + ": " + island.name + ": targetToForceShowRepair \"" +
                         island.targetToForceShowRepair + "\" has no design record";
            return false;
        }
    }
    auto shared = std::make_shared<WorldLayout>(layout);
    Database* db = &database;
    engine::PrefabRegistry::Register(engine::Prefab(layout.name, [shared, db](Transform* parent) {
        const WorldLayout& l = *shared;
        GameObject* root = GameObject::Create(l.name, parent);
        auto* world = root->AddComponent<World>();
        world->maximumVisitor = l.maximumVisitor;
        for (const auto& li : l.islands) {
            GameObject* go = GameObject::Create(li.name, &root->transform());
            go->transform().SetLocalPosition(li.center);
            auto* island = go->AddComponent<Island>();
            Part("Ground", &go->transform(), "island", {0.45f, 0.75f, 0.35f, 1},
                 glm::vec3(li.radius, 1, li.radius));
            GameObject* focus = GameObject::Create("FocusPoint", &go->transform());
            auto* cp = focus->AddComponent<CenterPointFocus>();
            cp->minZoom = li.minZoom;
            cp->maxZoom = li.maxZoom;
            world->islands.emplace_back(island);
            world->allCenterPointFocus.emplace_back(cp);
            island->isForceShowRepairWhenUnlocked = li.isForceShowRepairWhenUnlocked;
            if (!li.targetToForceShowRepair.empty())
                island->targetToForceShowRepair = db->GetStructuresData(li.targetToForceShowRepair);
            for (const auto& s : li.structures) {
                Structures* ride = MakeStructure(s, &go->transform(), db->GetStructuresData(s.uid));
                island->structures.emplace_back(ride);
                if (s.earn) island->earnAbleStructures.emplace_back(ride);
                if (auto* pier = dynamic_cast<Piers*>(ride)) world->piers.emplace_back(pier);
            }
        }
        return root;
    }));
    return true;
}
