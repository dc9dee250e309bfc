/*
 * Hands out visitors and boats and takes them back, reusing returned objects before making new
 * ones from templates. Each kind has a list of those handed out and a pool of those returned, and
 * an object moves between the two. Reuse does not reset an object here, so its state is left to
 * the callers. The world arrives through onWorldSpawned and is given to each boat made after that.
 */
#include "park/Spawner.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "park/Boat.h"
#include "park/GameController.h"
#include "park/Visitor.h"
#include "park/World.h"

namespace {

template <class T>
void Erase(std::vector<engine::Ref<T>>& list, T* item) {
    // Removes the first match only; an item that is not in the list is ignored.
    auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r == item; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void Spawner::Awake() {
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawn(w); });
}

void Spawner::OnWorldSpawn(World* spawned) {
    world = spawned;
}

Visitor* Spawner::GetVisitor() {
    if (!visitorsPool.empty()) {
        engine::Ref<Visitor> reused = visitorsPool.front();
        visitorsPool.pop_front();
        // An entry whose visitor has been destroyed is dropped, and a new visitor is made in its
        // place.
        if (reused) {
            visitorsList.push_back(reused);
            return reused.get();
        }
    }
    if (visitorTemplates.empty()) {
        engine::Debug::LogError(gameObject()->name() + ": the spawner has no visitor template");
        return nullptr;
    }
    int pick = engine::Random::Range(0, static_cast<int>(visitorTemplates.size()));
    engine::GameObject* go = visitorTemplates[static_cast<size_t>(pick)].Instantiate(nullptr);
    Visitor* v = go ? go->GetComponent<Visitor>() : nullptr;
    if (!v) {
        engine::Debug::LogError(gameObject()->name() + ": visitor template without a Visitor");
        // The instance is in neither container yet, so DestroyAllVisitors would not find it later.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    visitorsList.emplace_back(v);
    return v;
}

void Spawner::ReturnVisitorsToPool(Visitor* visitor) {
    if (!visitor) return;
    visitorsList.Erase(visitor);
    // Added whether or not it was in the handed-out list, so a visitor must be returned once only:
    // pooled twice, it would be given to two callers.
    visitorsPool.emplace_back(visitor);
}

void Spawner::DestroyAllVisitors() {
    auto destroy = [](const engine::Ref<Visitor>& ref) {
        if (Visitor* v = ref.get()) {
            // Gone at the end of the frame; no longer walking in the meantime.
            v->isActive = false;
            v->SetPiersEvent(false);
            engine::Destroy(v->gameObject());
        }
    };
    for (const auto& ref : visitorsList) destroy(ref);
    for (const auto& ref : visitorsPool) destroy(ref);
    visitorsList.clear();
    visitorsPool = {};
}

Boat* Spawner::GetBoat(bool isPremium) {
    // The type serves twice: as the match for pooled boats and as the index of the template. A
    // pooled normal boat is therefore passed over when a premium one is wanted.
    const int type = isPremium ? 1 : 0;
    for (size_t i = 0; i < boatsPool.size(); ++i) {
        Boat* b = boatsPool[i].get();
        if (b && b->BoatType() == type) {
            boatsPool.erase(boatsPool.begin() + static_cast<std::ptrdiff_t>(i));
            boatsList.emplace_back(b);
            return b;
        }
    }
    const size_t index = static_cast<size_t>(type);
    if (index >= boatTemplates.size()) {
        engine::Debug::LogError(gameObject()->name() + ": the spawner has no " +
                                (isPremium ? "premium" : "normal") + " boat template");
        return nullptr;
    }
    engine::GameObject* go = boatTemplates[index].Instantiate(nullptr);
    Boat* b = go ? go->GetComponent<Boat>() : nullptr;
    if (!b) {
        engine::Debug::LogError(gameObject()->name() + ": boat template without a Boat");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // Marked with its type so a later search of the pool can match it.
    b->boatType = type;
    b->SetWorld(world.get());
    boatsList.emplace_back(b);
    return b;
}

void Spawner::ReturnBoatsToPool(Boat* boat) {
    if (!boat) return;
    Erase(boatsList, boat);
    boatsPool.emplace_back(boat);
}

void Spawner::DestoryAllBoats() {
    // Boats in use are destroyed along with the pooled ones, so callers must not keep pointers
    // past this call.
    for (auto* list : {&boatsList, &boatsPool}) {
        for (auto& ref : *list) {
            if (Boat* b = ref.get()) {
                b->isActive = false;
                engine::Destroy(b->gameObject());
            }
        }
    }
    boatsList = {};
    boatsPool = {};
}
