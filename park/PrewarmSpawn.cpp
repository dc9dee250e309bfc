#include "park/PrewarmSpawn.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "park/GameController.h"
#include "park/Island.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/World.h"

namespace {

// Whether a visitor of `pier` put on `start` can walk back to it: locked bridges and rides
// are passed by, and so are other piers. A pier bought before the bridge to its island
// would otherwise get visitors on islands they can never leave.
bool CanReachHome(PathLogic* start, Piers* pier) {
    std::vector<PathLogic*> open{start};
    std::set<PathLogic*> seen;
    while (!open.empty()) {
        PathLogic* at = open.back();
        open.pop_back();
        if (!at || !seen.insert(at).second) continue;
        open.push_back(at->nextPath.get());
        PathLogic* branch = at->logicPath.get();
        Structures* owner = branch ? branch->structuresController.get() : nullptr;
        if (!owner) continue;
        if (owner == pier) return true;
        if (!owner->IsLock() && !dynamic_cast<Piers*>(owner)) open.push_back(branch);
    }
    return false;
}

}  // namespace

void PrewarmSpawn::Awake() {
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawn(w); });
}

void PrewarmSpawn::OnWorldSpawn(World* w) {
    world = w;
    if (!w) return;
    std::vector<Piers*> openPiers;
    int s = 0;
    for (const auto& pier : w->m_Piers()) {
        if (!pier || pier->IsLock()) continue;
        openPiers.push_back(pier.get());
        s += 2 * pier->Capacity();
    }
    const int k = static_cast<int>(openPiers.size());
    std::vector<Island*> candidates;
    for (const auto& island : w->Islands()) {
        if (island && island->IsUnlocked()) candidates.push_back(island.get());
    }
    // Nothing is bought or unlocked while the park fills, so each path's answer for a pier
    // is worked out once, not once per visitor.
    std::map<std::pair<PathLogic*, Piers*>, bool> known;
    auto reachable = [&known](PathLogic* path, Piers* pier) {
        auto [at, fresh] = known.try_emplace({path, pier}, false);
        if (fresh) at->second = CanReachHome(path, pier);
        return at->second;
    };
    int n = engine::Random::Range(0, s);
    for (int i = 0; i < n; ++i) {
        if (w->currentVisitor >= w->MaximumVisitor()) break;
        if (candidates.empty() || k == 0) break;
        Island* island =
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        const auto& paths = island->PrewarmPathLogic();
        if (paths.empty()) continue;
        PathLogic* path =
            paths[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))].get();
        Piers* pier = openPiers[static_cast<size_t>(engine::Random::Range(0, k))];
        if (!reachable(path, pier)) {
            pier = nullptr;
            for (Piers* other : openPiers) {
                if (reachable(path, other)) {
                    pier = other;
                    break;
                }
            }
        }
        if (!pier) continue;
        w->currentVisitor += 1;
        pier->PrewarmSpawn(path);
    }
}
