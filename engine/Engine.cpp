/*
 * Drives the frame loop and the life of components, from waking through start and updates to
 * destruction. Tick advances the times and then runs loads, input, starts, updates, systems,
 * routines, late updates, rendering and destruction in a fixed order. Components sit in flat lists
 * and remember their own slots; removal leaves a null hole, so a list can change while it is being
 * walked, and Compact closes the holes at the end of a frame. Work put off until later is queued
 * by object id, not by pointer, and resolved again when its turn comes.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/EntitySystem.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {
// The engine built last. Each engine remembers the one before it and puts it back when destroyed,
// so nested engines must go in reverse order of construction.
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config), scheduler_(*this), previous_(g_current) {
    // Set before the SceneManager is built, so Current() already answers during its construction.
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Routines first (their frames may refer to components), then every object with
    // its OnDisable/OnDestroy, then whatever those queued.
    scheduler_.StopEverything();
    scenes_->UnloadAll();
    RunDestroys();
    // OnDisable and OnDestroy handlers may have started new routines, so they are stopped once
    // more.
    scheduler_.StopEverything();
    // The scenes go while this engine is still current; code that runs in their destruction can
    // still call Current().
    scenes_.reset();
    g_current = previous_;
}

// The assert is gone in builds with NDEBUG, so a caller that may run without an engine must ask
// HasCurrent first.
Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Tick(float dt) {
    // A negative step counts as 0, so neither the times nor the fake clock run backwards through
    // dt.
    if (dt < 0) dt = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and a timeScale of 0.5, deltaTime is 0.01 while the unscaled times and the fake
    // clock move by the full 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    Clock::AdvanceFake(dt);

    scenes_->ProcessLoads();  // 0
    input_.BeginFrame();      // 1
    // Starts come before updates, so a component woken before this point has its Start ahead of
    // its first Update. One woken later in the frame starts in the next Tick.
    RunStarts();              // 2
    RunUpdates(false);
    // Walked by index with the size read again each time, because OnUpdate may add a system, which
    // then runs in this same frame, or remove one, which leaves a null.
    for (size_t i = 0; i < systems_.size(); ++i) {  // 3
        if (systems_[i]) systems_[i]->OnUpdate();
    }
    scheduler_.RunFrameWaits();  // 4
    RunUpdates(true);            // 5
    if (render) render();        // 6
    scheduler_.RunEndOfFrame();  // 7
    // A save that met a store locked by another program lands once the lock is gone.
    PlayerPrefs::RetryPending(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    // Queued objects go only now, so they stay in memory for the rest of the frame in which they
    // were queued.
    RunDestroys();
    // Moving entries is possible here because the frame's walks over the lists are done.
    Compact();
}

void Engine::AddSystem(EntitySystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Engine::RemoveSystem(EntitySystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    // Blanked instead of erased: Tick may be in the middle of this list, and erasing would make it
    // skip the next system.
    if (it != systems_.end()) *it = nullptr;
    systemHoles_ = true;
    listsHaveHoles_ = true;
}

// Builds nest. Each BeginBuild needs its EndBuild, and only the outermost one wakes the
// components.
void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wake in creation order; waking may make more objects (they wake at once).
    std::vector<ObjectId> wake;
    // Taken out of the member first, since an Awake may open and close a build of its own and fill
    // pendingWake_ again.
    wake.swap(pendingWake_);
    for (ObjectId id : wake) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        // An earlier Awake in this loop may have destroyed the component.
        if (!c) continue;
        c->wakePending_ = false;
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy()) Wake(c);
    }
}

// Each slot is the component's index in that list, which lets Unregister blank the entry without a
// search. A slot of -1 means the component is not in the list.
void Engine::Register(Component* c) {
    c->allSlot_ = static_cast<int>(all_.size());
    all_.push_back(c);
    if (c->wantsUpdate_) {
        c->updateSlot_ = static_cast<int>(updates_.size());
        updates_.push_back(c);
    }
    if (c->wantsLateUpdate_) {
        c->lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
        lateUpdates_.push_back(c);
    }
}

void Engine::Unregister(Component* c) {
    if (c->allSlot_ >= 0) {
        all_[static_cast<size_t>(c->allSlot_)] = nullptr;
        ++allHoles_;
    }
    if (c->updateSlot_ >= 0) {
        updates_[static_cast<size_t>(c->updateSlot_)] = nullptr;
        ++updateHoles_;
    }
    if (c->lateUpdateSlot_ >= 0) {
        lateUpdates_[static_cast<size_t>(c->lateUpdateSlot_)] = nullptr;
        ++lateUpdateHoles_;
    }
    // Resetting the slots keeps a second call from blanking entries that may belong to others by
    // then or counting the holes twice.
    c->allSlot_ = c->updateSlot_ = c->lateUpdateSlot_ = -1;
    listsHaveHoles_ = true;
}

// Ends Update calls only; the component keeps its place in the full list and in the late updates.
// A repeated call returns at the slot test.
void Engine::StopUpdates(Component* c) {
    if (!c) return;
    c->wantsUpdate_ = false;
    if (c->updateSlot_ < 0) return;
    updates_[static_cast<size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    ++updateHoles_;
    listsHaveHoles_ = true;
}

void Engine::Wake(Component* c) {
    GameObject* go = c->gameObject_;
    if (!c->awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have destroyed the component or switched its object off, so the state is checked
    // again before OnEnable.
    if (c->destroyed_ || !go->activeInHierarchy()) return;
    if (c->enabled_ && !c->enableDispatched_) {
        // Records that OnEnable was sent, so that destruction sends a matching OnDisable exactly
        // when one is due.
        c->enableDispatched_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c->id());
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<ObjectId> due;
    // Components queued by a Start below land in the fresh list and wait for the next call.
    due.swap(pendingStart_);
    for (ObjectId id : due) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c) continue;
        // Cleared before the checks, so a component that is disabled at this moment leaves the
        // queue and can be queued again later.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? lateUpdates_ : updates_;
    // The size is read again on each step because an update may register components and grow the
    // list. Those are reached in this walk but skipped while they have not started.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy())
            continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

// Disabled components are told as well, since only waking and an active object are asked for, not
// enabled_.
void Engine::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < all_.size(); ++i) {
        Component* c = all_[i];
        if (c && c->awoken_ && !c->destroyed_ && c->gameObject_->activeInHierarchy())
            c->OnApplicationPause(paused);
    }
    // What the pause saved is flushed to the disk here, not only by the worker a moment later:
    // the process may not get that moment.
    if (paused) PlayerPrefs::MakeDurable();
}

void Engine::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < all_.size(); ++i) {
        Component* c = all_[i];
        if (c && c->awoken_ && !c->destroyed_ && c->gameObject_->activeInHierarchy())
            c->OnApplicationFocus(focused);
    }
}

void Engine::SendApplicationQuit() {
    for (size_t i = 0; i < all_.size(); ++i) {
        Component* c = all_[i];
        // Unlike pause and focus, quitting also reaches woken components on inactive objects.
        if (c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
    }
    // After the loop, so that what the handlers saved is included.
    PlayerPrefs::MakeDurable();
}

void Engine::QueueDestroy(GameObject* go) {
    if (go->destroying_) return;
    go->destroying_ = true;
    pendingDestroy_.push_back(go->id());
}

// Nothing is marked here, so a component can be queued twice; the second entry no longer resolves
// or is turned away by DestroyNow.
void Engine::QueueDestroy(Component* c) {
    if (c->destroyed_) return;
    pendingDestroy_.push_back(c->id());
}

void Engine::RunDestroys() {
    // OnDisable and OnDestroy may queue further objects, so it repeats until a round adds none.
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> ids;
        ids.swap(pendingDestroy_);
        for (ObjectId id : ids) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(c);
            }
        }
    }
}

void Engine::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* go = c->gameObject_;
    if (c->enableDispatched_) {
        c->enableDispatched_ = false;
        c->OnDisable();
    }
    scheduler_.StopAll(c);
    // Set before OnDestroy, so a handler that destroys its own component again returns at the top.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    scheduler_.StopAll(c);  // OnDestroy must not leave routines behind
    auto& list = go->components_;
    // Looked up only after the handlers, which may have changed the list. Erasing the entry gives
    // up the owning pointer, so c must not be used after this.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* go) {
    // An object without a scene has already been released.
    if (!go || !go->scene_) return;
    go->destroying_ = true;
    // 1. Switch the subtree off: OnDisable and routines stop.
    std::vector<ObjectId> subtree;
    // Ids are collected before a handler runs, because handlers may change the tree or destroy
    // parts of it.
    go->VisitTree(true, [&](const GameObject& g) {
        subtree.push_back(g.id());
        return true;
    });
    for (ObjectId id : subtree) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g) continue;
        g->destroying_ = true;
        // By index with a fresh size, since OnDisable may add components to this object.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableDispatched_) {
                c->enableDispatched_ = false;
                c->OnDisable();
            }
            scheduler_.StopAll(c);
        }
    }
    // 2. OnDestroy for every component that woke.
    for (ObjectId id : subtree) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            scheduler_.StopAll(c);
        }
    }
    // 3. Unhook from the hierarchy and free, children first.
    if (!Object::Resolve(go->id()) || !go->scene_) return;
    // Cut loose before anything is freed, so neither the parent nor the scene's root list keeps a
    // pointer to a dead object.
    if (go->transform_.parent_) {
        go->transform_.DetachFromParent();
    } else {
        go->scene_->RemoveRoot(go);
    }
    // The tree is walked afresh because the handlers may have changed it since the first pass.
    std::vector<GameObject*> order;
    go->VisitTree(true, [&](const GameObject& g) {
        order.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        if (g->scene_) g->scene_->Release(g);  // the returned owner frees it here
    }
}

void Engine::Compact() {
    if (!listsHaveHoles_) return;
    // Cleared first; a list that still has too few holes sets it again, so the next frame looks
    // once more.
    listsHaveHoles_ = false;
    // A list is closed up (keeping the order) only once half of it is holes, so a frame
    // that destroys one object costs O(1), not a walk of every component.
    auto compact = [this](std::vector<Component*>& list, size_t& holes, int Component::*slot) {
        if (holes == 0) return;
        // With 10 entries, 5 holes still wait (10 <= 10) and the sixth closes the list up (12 >
        // 10).
        if (holes * 2 <= list.size()) {
            listsHaveHoles_ = true;  // the walks skip the holes until then
            return;
        }
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[out] = list[i];
            // The component must learn its new index, or Unregister would later blank another
            // component's entry.
            list[out]->*slot = static_cast<int>(out);
            ++out;
        }
        list.resize(out);
        holes = 0;
    };
    compact(all_, allHoles_, &Component::allSlot_);
    compact(updates_, updateHoles_, &Component::updateSlot_);
    compact(lateUpdates_, lateUpdateHoles_, &Component::lateUpdateSlot_);
    // Systems have no threshold: their holes are closed at the end of the frame in which they
    // appear.
    if (systemHoles_) {
        systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
        systemHoles_ = false;
    }
}

// Holes still take up places in the list, so they are subtracted: 10 entries with 3 holes are 7
// components.
size_t Engine::componentCount() const {
    return all_.size() - allHoles_;
}

}  // namespace engine
