/*
 * Checks how scenes are loaded and unloaded, how objects are kept, built from prefabs, copied and
 * ordered as roots, and how particle systems driven from outside advance. Scenes A and B are
 * registered once by name with builder functions; a load is requested through SceneManager and
 * takes effect inside a later Tick, so the tests compare the state before and after ticking. Note
 * components write their lifecycle calls into one global list, cleared before each test, which
 * shows the order of waking, starting and destruction across objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Note : public Component {
public:
    void Awake() override { g_calls.push_back(name() + ".Awake"); }
    void Start() override { g_calls.push_back(name() + ".Start"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

// Holds a handle to a child of its own template, to check copies point at copies.
class Pointer : public Cloneable<Pointer> {
public:
    Ref<GameObject> target;
    int setting = 0;
    // Runs on the copy, whose target still names the template's child. Remap swaps it for that
    // child's copy and leaves a target outside the template as it is.
    void OnCloned(const CloneMap& map) override { map.Remap(target); }
};

// Derives from Component directly instead of Cloneable, so Instantiate logs a message and leaves
// it out of the copy.
class NotCopyable : public Component {};

struct SceneFixture : ::testing::Test {
    // Runs once, before the first fixture and its Engine are made, so the registered builders have
    // to hold across engines.
    static void SetUpTestSuite() {
        SceneManager::RegisterBuilder("A", [](Scene&) {
            GameObject::Create("a1")->AddComponent<Note>();
            GameObject* a2 = GameObject::Create("a2");
            a2->AddComponent<Note>();
            GameObject::Create("child", &a2->transform())->AddComponent<Note>();
        });
        SceneManager::RegisterBuilder("B", [](Scene&) { GameObject::Create("b1")->AddComponent<Note>(); });
    }
    void SetUp() override { g_calls.clear(); }
    Engine engine{EngineConfig{3}};
};

}  // namespace

TEST_F(SceneFixture, ImmediateLoadHappensAtTheStartOfTheNextFrame) {
    SceneManager::LoadScene("A");
    // The request alone changes nothing; the switch waits for the tick.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    engine.Tick(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    // Every Awake comes before the first Start, each in creation order, and both fall in the tick
    // that loads the scene.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1.Awake", "a2.Awake", "child.Awake", "a1.Start",
                                                 "a2.Start", "child.Start"}));
    g_calls.clear();
    SceneManager::LoadScene("B");
    engine.Tick(0.1f);
    // The old scene is torn down before anything in the new one wakes, all within one tick.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1.OnDestroy", "a2.OnDestroy", "child.OnDestroy",
                                                 "b1.Awake", "b1.Start"}));
    EXPECT_EQ(GameObject::Find("a1"), nullptr);
}

TEST_F(SceneFixture, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("A");
    ASSERT_TRUE(op);
    // Set before the first tick, so the load has no chance to switch scenes by itself.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        engine.Tick(0.1f);
        seen.push_back(op->progress());
    }
    // Progress is 0.3 after the first tick and 0.9 after the third, and still 0.9 after the sixth
    // because activation is held back.
    EXPECT_FLOAT_EQ(seen[0], 0.3f);
    EXPECT_FLOAT_EQ(seen[2], 0.9f);
    EXPECT_FLOAT_EQ(seen[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    // Lifting the hold takes effect in the next tick, which activates the scene and moves progress
    // from 0.9 to 1.0.
    op->allowSceneActivation = true;
    engine.Tick(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
}

TEST_F(SceneFixture, ObjectsKeptAcrossLoadsSurvive) {
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Note>();
    GameObject* child = GameObject::Create("inner", &keep->transform());
    SceneManager::DontDestroyOnLoad(keep);
    {
        LogCapture log;
        // Refused with a message because it has a parent; it survives all the same, since it moved
        // to the persistent scene along with its root.
        SceneManager::DontDestroyOnLoad(child);
        EXPECT_TRUE(log.AnyContains("only works for root objects"));
    }
    GameObject* lose = GameObject::Create("lose");
    // The load deletes lose, after which its raw pointer must not be used. A Ref tests false once
    // its object is gone, so it can still be asked.
    Ref<GameObject> rLose(lose), rChild(child);
    SceneManager::LoadScene("B");
    engine.Tick(0.1f);
    EXPECT_FALSE(rLose);
    EXPECT_TRUE(rChild);
    EXPECT_EQ(GameObject::Find("keep/inner"), child);
    EXPECT_EQ(keep->scene(), &engine.scenes().persistent());
    EXPECT_EQ(child->scene(), &engine.scenes().persistent());
}

TEST_F(SceneFixture, UnknownSceneIsAClearError) {
    LogCapture log;
    // The caller gets a null operation, so the result has to be tested before use.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' cannot be loaded: no scene of that name is registered"));
}

TEST_F(SceneFixture, PrefabBuildsAndWakesAsAWhole) {
    Prefab prefab("Boat", [](Transform* parent) {
        GameObject* root = GameObject::Create("Boat", parent);
        root->AddComponent<Note>();
        GameObject::Create("Hull", &root->transform())->AddComponent<Note>();
        EXPECT_TRUE(g_calls.empty());  // nothing wakes while the tree is being made
        return root;
    });
    GameObject* holder = GameObject::Create("Pier");
    // Waking is put off until the builder has returned the whole tree.
    GameObject* boat = Instantiate(prefab, &holder->transform());
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->Path(), "Pier/Boat");
    // Parent before child, and already done when Instantiate returns. No tick has passed, so there
    // is no Start yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Boat.Awake", "Hull.Awake"}));
    EXPECT_EQ(prefab, prefab);
    EXPECT_FALSE(prefab == Prefab());
}

TEST_F(SceneFixture, CopyOfATemplateObjectRemapsInnerHandles) {
    GameObject* tmpl = GameObject::Create("Visitor");
    tmpl->SetActive(false);
    tmpl->transform().SetLocalPosition({1, 2, 3});
    GameObject* model = GameObject::Create("Model", &tmpl->transform());
    auto* p = tmpl->AddComponent<Pointer>();
    p->target = model;
    p->setting = 42;
    tmpl->AddComponent<NotCopyable>();
    GameObject* outside = GameObject::Create("Outside");
    auto* p2 = model->AddComponent<Pointer>();
    p2->target = outside;

    LogCapture log;
    GameObject* copy = Instantiate(*tmpl);
    EXPECT_TRUE(log.AnyContains("cannot be copied"));
    // The copy takes over the template's inactive state, so whoever makes it has to switch it on.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    auto* cp = copy->GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, p);
    EXPECT_EQ(cp->setting, 42);
    // The handle must lead to the copy's own Model, not to the template's.
    EXPECT_EQ(cp->target.get(), copy->transform().Find("Model")->gameObject());
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    // A handle to something outside the template keeps pointing at the original.
    auto* cp2 = copy->transform().Find("Model")->gameObject()->GetComponent<Pointer>();
    EXPECT_EQ(cp2->target.get(), outside);
}

TEST_F(SceneFixture, RootsKeepTheirOrderThroughRemovalsReparentingAndUnload) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(GameObject::Create("r" + std::to_string(i)));
    // Asks for the active scene on each call, so the same lambda also serves after B has replaced
    // the first scene.
    auto names = [&] {
        std::string s;
        for (GameObject* r : SceneManager::GetActiveScene().roots()) s += r->name() + " ";
        return s;
    };
    engine.DestroyNow(made[1]);
    // Gaining a parent takes r3 out of the roots. With r1 destroyed, r0 r2 r4 r5 remain and r4
    // moves up from index 4 to 2.
    made[3]->transform().SetParent(&made[0]->transform(), false);
    EXPECT_EQ(names(), "r0 r2 r4 r5 ");
    EXPECT_EQ(made[4]->transform().GetSiblingIndex(), 2);
    made[3]->transform().SetParent(nullptr, false);  // back as the last root
    // The roots stand as r0 r2 r4 r5 r3 here; moving r5 to the front shifts r0, r2 and r4 back by
    // one and leaves r3 at index 4.
    made[5]->transform().SetSiblingIndex(0);
    EXPECT_EQ(names(), "r5 r0 r2 r4 r3 ");
    EXPECT_EQ(made[3]->transform().GetSiblingIndex(), 4);
    EXPECT_EQ(SceneManager::GetActiveScene().FindRoot("r2"), made[2]);
    EXPECT_EQ(SceneManager::GetActiveScene().FindRoot("r1"), nullptr);
    g_calls.clear();
    SceneManager::LoadScene("B");  // the old scene goes, its roots in order
    engine.Tick(0.1f);
    EXPECT_EQ(names(), "b1 ");
}

TEST_F(SceneFixture, DrivenParticlesAdvanceOnlyWhilePlayingAndNotInTheUpdateWalk) {
    GameObject* go = GameObject::Create("puff");
    auto* own = go->AddComponent<ParticleSystem>();
    auto* driven = GameObject::Create("puff2")->AddComponent<ParticleSystem>();
    own->duration = driven->duration = 1.0f;
    // From here on Tick passes it by and AdvanceDriven is what moves it.
    driven->DriveBySystem();
    own->Play();
    driven->Play();
    engine.Tick(0.25f);  // the update walk moves only its own
    EXPECT_FLOAT_EQ(own->time(), 0.25f);
    EXPECT_FLOAT_EQ(driven->time(), 0.0f);
    // Only driven systems that are playing count, so own is left out though it plays too.
    EXPECT_EQ(ParticleSystem::DrivenPlayingCount(), 1u);
    ParticleSystem::AdvanceDriven(0.5f);
    EXPECT_FLOAT_EQ(driven->time(), 0.5f);
    // A copy of a driven effect stays driven; an inactive object's effect stands still.
    auto* copy = Instantiate(*driven->gameObject())->GetComponent<ParticleSystem>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isDriven());
    EXPECT_EQ(ParticleSystem::DrivenPlayingCount(), 2u);
    copy->gameObject()->SetActive(false);
    // driven goes from 0.5 to 1.25 s, past its duration of 1.0, and stops. The inactive copy stays
    // at 0.5 s but still counts as playing, which leaves a count of 1.
    ParticleSystem::AdvanceDriven(0.75f);
    EXPECT_FALSE(driven->isPlaying());  // ran past its duration
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_FLOAT_EQ(copy->time(), 0.5f);
    EXPECT_EQ(ParticleSystem::DrivenPlayingCount(), 1u);
    // Destroying a playing driven system takes it out of the count at once, without a tick.
    engine.DestroyNow(copy->gameObject());
    EXPECT_EQ(ParticleSystem::DrivenPlayingCount(), 0u);
}
