#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RefList.h"

using namespace engine;

namespace {

std::vector<GameObject*> Walk(const RefList<GameObject>& list) {
    std::vector<GameObject*> out;
    for (const auto& ref : list) out.push_back(ref.get());
    return out;
}

// Removals in any order keep the others in the order added, against a plain vector doing the
// same with a search and an erase, through many compactions.
TEST(RefList, KeepsTheOrderAddedThroughRemovalsAndCompactions) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 64; ++i) objects.push_back(GameObject::Create("o" + std::to_string(i)));
    RefList<GameObject> list;
    std::vector<GameObject*> plain;
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        GameObject* o = objects[rng() % objects.size()];
        const bool listed = std::find(plain.begin(), plain.end(), o) != plain.end();
        if (listed && rng() % 3 != 0) {
            EXPECT_TRUE(list.Erase(o));
            plain.erase(std::find(plain.begin(), plain.end(), o));
        } else if (!listed) {
            list.emplace_back(o);
            plain.push_back(o);
        }
        ASSERT_EQ(Walk(list), plain) << "round " << round;
        ASSERT_EQ(list.size(), plain.size());
    }
    EXPECT_FALSE(list.Erase(nullptr));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.Erase(objects[0]));
}

// An object listed twice loses its first entry first; one that died stays an (empty) entry.
TEST(RefList, DuplicatesAndDeadEntries) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    RefList<GameObject> list;
    for (GameObject* o : {a, b, a, c}) list.emplace_back(o);
    EXPECT_TRUE(list.Erase(a));
    EXPECT_EQ(Walk(list), (std::vector<GameObject*>{b, a, c}));
    // The second entry is no longer found by a removal of the first: it stays listed.
    EXPECT_FALSE(list.Erase(a));

    Destroy(b);
    engine.Tick(0.0f);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(Walk(list), (std::vector<GameObject*>{nullptr, a, c}));
    EXPECT_TRUE(list.Erase(c));
    EXPECT_EQ(Walk(list), (std::vector<GameObject*>{nullptr, a}));
}

}  // namespace
