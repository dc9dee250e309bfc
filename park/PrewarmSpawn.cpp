#include "park/PrewarmSpawn.h"

#include <vector>

#include "engine/Random.h"
#include "park/GameController.h"
#include "park/Island.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/World.h"

void PrewarmSpawn::Awake() {
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawn(w); });
}

void PrewarmSpawn::OnWorldSpawn(World* w) {
    world = w;
    if (!w) return;
    int k = 0;
    int s = 0;
    for (const auto& pier : w->m_Piers()) {
        if (!pier || pier->IsLock()) continue;
        ++k;
        s += 2 * pier->Capacity();
    }
    std::vector<Island*> candidates;
    for (const auto& island : w->Islands()) {
        if (island && island->IsUnlocked()) candidates.push_back(island.get());
    }
    int n = engine::Random::Range(0, s);
    for (int i = 0; i < n; ++i) {
        if (w->currentVisitor >= w->MaximumVisitor()) break;
        if (candidates.empty()) break;
        Island* island =
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        const auto& paths = island->PrewarmPathLogic();
        if (paths.empty()) continue;
        w->currentVisitor += 1;
        PathLogic* path =
            paths[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))].get();
        Piers* pier = w->m_Piers()[static_cast<size_t>(engine::Random::Range(0, k))].get();
        pier->PrewarmSpawn(path);
    }
}
