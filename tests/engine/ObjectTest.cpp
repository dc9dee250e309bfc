/*
 * Checks the life of game objects and components: when their hooks run, how activity passes down
 * the hierarchy, when destruction takes effect, and how objects are found. Each test gets a fresh
 * Engine from the fixture, builds objects, and drives frames with Tick. Recorder components append
 * their hooks to one shared list, which the tests compare with the expected order and clear
 * between steps. Destroy only marks an object; it goes at the end of the next Tick, so checks on
 * dead objects need a Tick first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

// Shared by all recorders, so it shows the order between objects and not just within one.
std::vector<std::string> g_calls;

// Records every hook as "<name>.<hook>".
class Recorder : public Component {
public:
    // A tag replaces the object's name in the log, which tells this recorder apart from others.
    explicit Recorder(std::string tag = "") : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_calls.push_back((tag_.empty() ? name() : tag_) + "." + hook); }
    std::string tag_;
};

// A component that logs nothing, for tests that only need one to exist.
class Quiet : public Component {};

class ObjectTest : public ::testing::Test {
protected:
    // The list is global and outlives the fixture, so what an earlier test left must go.
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(ObjectTest, HooksRunInOrderAcrossFrames) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    // Outside a build, Awake and OnEnable run inside AddComponent, while Start waits for the next
    // Tick.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
    g_calls.clear();
    Destroy(a);
    EXPECT_TRUE(g_calls.empty());  // destroy waits for the end of the frame
    engine.Tick(0.1f);
    // A destroyed object still gets its whole last frame; OnDisable and OnDestroy come after
    // LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectTest, BuildWakesEverythingTogetherAfterCreation) {
    engine.BeginBuild();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("b", &a->transform());
    b->AddComponent<Recorder>();
    GameObject* hidden = GameObject::Create("hidden");
    // Switched off before the recorder is added, so EndBuild has to pass it over and its Awake
    // stays pending.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    engine.EndBuild();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    hidden->SetActive(true);  // wakes on first activation
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsParents) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    GameObject* grand = GameObject::Create("g", &child->transform());
    // The grandchild's recorder is added first on purpose of the order check: the hooks below
    // still run for "c" before "g", so they follow the hierarchy and not the order of creation.
    grand->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf keeps the object's own switch, whatever its parents do.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "g.OnDisable"}));
    g_calls.clear();

    child->SetActive(false);  // already inactive in the hierarchy: no hooks
    parent->SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(grand->activeInHierarchy());
    // Now every switch up the chain is on, so the child and the grandchild are enabled together.
    child->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "g.OnEnable"}));
    g_calls.clear();

    // Moving under an inactive parent switches the subtree off.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    child->transform().SetParent(&off->transform());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "g.OnDisable"}));
    EXPECT_EQ(child->Path(), "off/c");
}

TEST_F(ObjectTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    // Awake and OnEnable have already run here, but Start has not. It stays due while the
    // component is off and runs in the first frame after it is enabled.
    r->SetEnabled(false);
    g_calls.clear();
    engine.Tick(0.1f);
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    engine.Tick(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectTest, RefsEmptyAfterDestroyAndSlotsAreReused) {
    GameObject* a = GameObject::Create("a");
    auto* q = a->AddComponent<Quiet>();
    Ref<GameObject> ra(a);
    Ref<Quiet> rq(q);
    // A ref converts to a base type by itself; going back down needs RefCast.
    Ref<Component> rc = rq;
    Ref<Transform> rt(&a->transform());
    EXPECT_EQ(rq.get(), q);
    EXPECT_EQ(RefCast<Quiet>(rc).get(), q);
    Destroy(a);
    EXPECT_TRUE(ra);  // still there until the end of the frame
    engine.Tick(0.1f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rq);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
    EXPECT_TRUE(ra == nullptr);
    GameObject* b = GameObject::Create("b");  // may take the same slot
    // Even if "b" sits in the old slot, a ref to "a" must not come alive again and point at "b".
    EXPECT_FALSE(ra);
    EXPECT_TRUE(Ref<GameObject>(b));
}

// The watched count moves only when a watched object dies, once per object, and a slot
// reused by a new object is not watched for it.
TEST_F(ObjectTest, WatchedReleasesCountOnlyTheWatchedObjects) {
    GameObject* watched = GameObject::Create("watched");
    GameObject* other = GameObject::Create("other");
    Object::Watch(&watched->transform());
    Object::Watch(&watched->transform());  // twice is once
    Object::Watch(nullptr);
    // The count is a running total, so the checks compare with its value at this point and not
    // with zero.
    const uint64_t before = Object::WatchedReleaseCount();
    Destroy(other);
    engine.Tick(0.1f);
    EXPECT_EQ(Object::WatchedReleaseCount(), before);
    Destroy(watched);
    engine.Tick(0.1f);
    EXPECT_EQ(Object::WatchedReleaseCount(), before + 1);
    // New objects take the freed slots without the mark.
    for (int i = 0; i < 8; ++i) Destroy(GameObject::Create("again"));
    engine.Tick(0.1f);
    EXPECT_EQ(Object::WatchedReleaseCount(), before + 1);
}

TEST_F(ObjectTest, DestroyTakesChildrenAndComponentsAlone) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    b->AddComponent<Recorder>();
    auto* extra = a->AddComponent<Recorder>("extra");
    Ref<GameObject> rb(b);
    g_calls.clear();
    Destroy(extra);
    // A Tick of zero length is enough, since destruction depends on the end of a frame and not on
    // time passing.
    engine.Tick(0.0f);
    // Only the component is gone. The child "b" still has a Recorder, so this also shows that
    // GetComponent doesn't search children.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "extra.OnDestroy"), g_calls.end());
    Destroy(a);
    // The first call has not taken effect yet, so "a" is still a live object here.
    Destroy(a);  // twice is harmless
    engine.Tick(0.0f);
    EXPECT_FALSE(rb);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(ObjectTest, FindByPathAndComponentQueries) {
    GameObject* world = GameObject::Create("World");
    GameObject* island = GameObject::Create("Island0", &world->transform());
    GameObject* ride = GameObject::Create("ST00", &island->transform());
    ride->AddComponent<Quiet>();
    ride->SetActive(false);
    EXPECT_EQ(GameObject::Find("World/Island0/ST00"), ride);  // inactive objects are found too
    // A leading slash is accepted and gives the same result as a path without one.
    EXPECT_EQ(GameObject::Find("/World/Island0"), island);
    EXPECT_EQ(GameObject::Find("World/Island1"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
    // The search in children skips inactive objects unless true is passed, unlike Find above.
    EXPECT_EQ(world->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_NE(world->GetComponentInChildren<Quiet>(true), nullptr);
    EXPECT_EQ(world->GetComponentsInChildren<Quiet>(true).size(), 1u);
    ride->SetActive(true);
    EXPECT_EQ(ride->GetComponentInParent<Quiet>(), ride->GetComponent<Quiet>());
}

namespace {
class PauseWatcher : public Component {
public:
    // Keeps each value in order, so a repeated or missing call shows up in the comparison.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
}  // namespace

TEST_F(ObjectTest, PauseReachesComponentsOnActiveObjectsOnlyOnChange) {
    auto* on = GameObject::Create("on")->AddComponent<PauseWatcher>();
    GameObject* offObject = GameObject::Create("off");
    auto* off = offObject->AddComponent<PauseWatcher>();
    offObject->SetActive(false);
    on->SetEnabled(false);  // disabled components still hear it
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    // The second SetPaused(true) changes nothing and adds no entry. No Tick is needed: the hook
    // runs within SetPaused.
    EXPECT_EQ(on->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->pauses.empty());
}
