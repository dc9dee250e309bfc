#pragma once
// Keeps the sound objects for reuse, across scene changes: a finished sound goes back
// inactive, and a play takes the first inactive one (the pool grows when all are busy).

#include <vector>

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class SfxPooler : public engine::Component {
public:
    static inline engine::ProcessStatic<engine::Ref<SfxPooler>> instance{"SfxPooler.instance", {}};

    bool dontDestroyOnLoad = true;
    int initialPoolSize = 10;
    std::vector<engine::Ref<engine::GameObject>> readyList;

    static SfxPooler* Instance() { return instance.get().get(); }

    void Awake() override;
    engine::GameObject* Fetch();
    engine::GameObject* SpawnMore();
};
