#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EntityComponent.h"
#include "engine/EntitySystem.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

// A component walked by a system; what it does on a visit is up to each test.
struct Walker : EntityComponent<Walker> {
    int index = -1;
    std::function<void(Walker&)> onVisit;
    std::vector<int>* visits = nullptr;
    int enables = 0;
    void EntityUpdate() {
        ++(*visits)[static_cast<size_t>(index)];
        if (onVisit) onVisit(*this);
    }
    void OnEntityEnable() override { ++enables; }
};

using Registry = EntityRegistry<Walker>;

void WalkAll() {
    Registry::ForEach([](Walker& w) { w.EntityUpdate(); });
}

struct World {
    Engine engine;
    std::vector<GameObject*> objects;
    std::vector<Walker*> walkers;
    std::vector<int> visits;

    explicit World(int n) {
        for (int i = 0; i < n; ++i) Add();
    }
    Walker* Add() {
        GameObject* go = GameObject::Create("W" + std::to_string(objects.size()));
        auto* w = go->AddComponent<Walker>();
        w->index = static_cast<int>(walkers.size());
        visits.push_back(0);
        w->visits = &visits;
        objects.push_back(go);
        walkers.push_back(w);
        return w;
    }
};

}  // namespace

TEST(EntityRegistry, HoldsComponentsWhileEnabledOnActiveObjects) {
    World world(3);
    EXPECT_EQ(Registry::Count(), 3);
    world.walkers[0]->SetEnabled(false);
    world.objects[1]->SetActive(false);
    EXPECT_EQ(Registry::Count(), 1);
    EXPECT_FALSE(Registry::Instance().Contains(world.walkers[0]));
    WalkAll();
    EXPECT_EQ(world.visits, (std::vector<int>{0, 0, 1}));

    world.walkers[0]->SetEnabled(true);
    world.objects[1]->SetActive(true);
    EXPECT_EQ(world.walkers[0]->enables, 2);
    Destroy(world.objects[2]);  // takes effect at the end of the frame
    world.engine.Tick(0.016f);
    EXPECT_EQ(Registry::Count(), 2);
    WalkAll();
    EXPECT_EQ(world.visits, (std::vector<int>{1, 1, 1}));
}

TEST(EntityRegistry, ChangesDuringAWalkNeverSkipOrRepeatAnEntry) {
    struct Case {
        const char* name;
        int actor;  // the entry whose first visit makes the change
        std::function<void(World&)> change;
        std::vector<int> afterFirst, afterSecond;
    };
    const std::vector<Case> cases = {
        {"disable a later one",
         1,
         [](World& w) { w.walkers[3]->SetEnabled(false); },
         {1, 1, 1, 0, 1},
         {2, 2, 2, 0, 2}},
        {"disable an earlier one",
         3,
         [](World& w) { w.walkers[0]->SetEnabled(false); },
         {1, 1, 1, 1, 1},
         {1, 2, 2, 2, 2}},
        {"disable itself",
         2,
         [](World& w) { w.walkers[2]->SetEnabled(false); },
         {1, 1, 1, 1, 1},
         {2, 2, 1, 2, 2}},
        {"destroy a later one at once",
         1,
         [](World& w) { w.engine.DestroyNow(w.objects[3]); },
         {1, 1, 1, 0, 1},
         {2, 2, 2, 0, 2}},
        {"destroy itself and the last at once",
         2,
         [](World& w) {
             w.engine.DestroyNow(w.objects[4]);
             w.engine.DestroyNow(w.objects[2]);
         },
         {1, 1, 1, 1, 0},
         {2, 2, 1, 2, 0}},
        {"register a new one", 0, [](World& w) { w.Add(); }, {1, 1, 1, 1, 1, 0}, {2, 2, 2, 2, 2, 1}},
        {"switch a later one off and on",
         1,
         [](World& w) {
             w.walkers[3]->SetEnabled(false);
             w.walkers[3]->SetEnabled(true);
         },
         {1, 1, 1, 0, 1},
         {2, 2, 2, 1, 2}},
        {"hide objects on both sides",
         2,
         [](World& w) {
             w.objects[1]->SetActive(false);
             w.objects[4]->SetActive(false);
         },
         {1, 1, 1, 1, 0},
         {2, 1, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(5);
        ASSERT_EQ(Registry::Count(), 5);
        bool done = false;
        // The change may destroy the actor and this handler with it: nothing is touched after it.
        world.walkers[static_cast<size_t>(c.actor)]->onVisit = [&](Walker&) {
            if (done) return;
            done = true;
            c.change(world);
        };
        WalkAll();
        EXPECT_EQ(world.visits, c.afterFirst);
        EXPECT_FALSE(Registry::Instance().walking());
        WalkAll();
        EXPECT_EQ(world.visits, c.afterSecond);
    }
    EXPECT_EQ(Registry::Count(), 0);  // every world is gone, and so are its entries
}

TEST(EntityRegistry, NestedWalksAndThrowingUpdates) {
    World world(5);
    // An update that walks the same registry, and removes an entry from inside the inner walk.
    world.walkers[0]->onVisit = [&](Walker& self) {
        self.onVisit = nullptr;
        Registry::ForEach([&](Walker& w) {
            w.EntityUpdate();
            if (w.index == 0) world.walkers[2]->SetEnabled(false);
        });
        EXPECT_TRUE(Registry::Instance().walking());
    };
    WalkAll();
    EXPECT_EQ(world.visits, (std::vector<int>{2, 2, 0, 2, 2}));
    EXPECT_EQ(Registry::Count(), 4);

    // A throwing update ends the walk; the exception goes on and the registry is whole.
    world.walkers[1]->onVisit = [&](Walker&) {
        world.walkers[3]->SetEnabled(false);
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(WalkAll(), std::runtime_error);
    EXPECT_FALSE(Registry::Instance().walking());
    EXPECT_EQ(Registry::Count(), 3);
    world.walkers[1]->onVisit = nullptr;
    WalkAll();
    EXPECT_EQ(world.visits, (std::vector<int>{4, 4, 0, 2, 3}));
}

TEST(EntityRegistry, ASystemWalksOncePerFrame) {
    struct WalkerSystem : EntitySystem {
        void OnUpdate() override { WalkAll(); }
    } system;
    World world(3);
    world.engine.AddSystem(&system);
    world.walkers[0]->onVisit = [&](Walker&) { Destroy(world.objects[1]); };
    world.engine.Tick(0.016f);
    world.walkers[0]->onVisit = nullptr;
    world.engine.Tick(0.016f);
    // Destroyed at the end of the first frame: visited in it, never after.
    EXPECT_EQ(world.visits, (std::vector<int>{2, 1, 2}));
    world.engine.RemoveSystem(&system);
}

// What a system may prefetch: the entries still to come in this walk, as they stand now.
TEST(EntityRegistry, AWalkLooksAheadOnlyAtEntriesItWillStillReach) {
    World world(5);
    std::vector<std::vector<const Walker*>> seen;  // per visit: ahead(1), ahead(2), ahead(3)
    Registry::ForEachAhead([&](Walker& w, const auto& ahead) {
        if (w.index == 1) {
            world.objects[3]->SetActive(false);  // leaves the walk: its slot empties
            world.Add();                         // joins after the walk's end: not reached
        }
        seen.push_back({ahead(1), ahead(2), ahead(3)});
    });
    ASSERT_EQ(seen.size(), 4u);  // 0, 1, 2 and 4
    const auto& w = world.walkers;
    EXPECT_EQ(seen[0], (std::vector<const Walker*>{w[1], w[2], w[3]}));
    EXPECT_EQ(seen[1], (std::vector<const Walker*>{w[2], nullptr, w[4]}));
    EXPECT_EQ(seen[2], (std::vector<const Walker*>{nullptr, w[4], nullptr}));
    EXPECT_EQ(seen[3], (std::vector<const Walker*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(Registry::Count(), 5);
}
