#pragma once
// A pier's pools of visitors and boats. It owns the objects it hands out: they live
// until DestroyAllVisitors / DestoryAllBoats, and are reused in the order returned.

#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/RefList.h"
#include "engine/Subscription.h"

class Boat;
class Visitor;
class World;

class Spawner : public engine::Component {
public:
    engine::Ref<World> world;
    std::vector<engine::Prefab> visitorTemplates;  // one picked at random per new visitor
    // Handed out again first in, first out; the handed-out list keeps the order handed out.
    // Both O(1) per visitor, for parks of many thousands.
    std::deque<engine::Ref<Visitor>> visitorsPool;
    engine::RefList<Visitor> visitorsList;
    std::vector<engine::Prefab> boatTemplates;  // 0 normal, 1 premium
    std::vector<engine::Ref<Boat>> boatsPool;
    std::vector<engine::Ref<Boat>> boatsList;

    void Awake() override;

    Visitor* GetVisitor();
    void ReturnVisitorsToPool(Visitor* visitor);
    void DestroyAllVisitors();
    Boat* GetBoat(bool isPremium);
    void ReturnBoatsToPool(Boat* boat);
    void DestoryAllBoats();
    void OnWorldSpawn(World* spawned);

private:
    engine::Subscription worldSpawned_;
};
