#pragma once
// A general object pool: copies of one template made when the pooler first becomes
// active, handed out while inactive, and grown on demand when willGrow is set.

#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class NewObjectPoolerScript : public engine::Component {
public:
    int id = 0;  // for the scene's own use
    engine::Prefab pooledObject;
    int pooledAmount = 20;
    bool willGrow = true;
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;

    void Awake() override;
    // The first pooled object that is not active in the scene, a new one when all are in
    // use and the pool may grow, else nullptr.
    engine::GameObject* GetPooledObject();
};
