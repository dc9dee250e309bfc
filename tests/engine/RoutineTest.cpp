/*
 * Checks when the coroutines started on a component run, wait and end, by driving the engine one
 * Tick at a time and reading back counters or a shared log. Host supplies small coroutines that
 * take their first steps inside StartRoutine and then hang on an awaitable until a later Tick
 * resumes them. The fixture gives each test a new engine, object and Host, and spends one frame up
 * front so that later ticks show only what the test started. The log is global, so it has to be
 * cleared before a sequence is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class Host : public Component {
public:
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }

    Routine Steps(std::string tag) {
        g_log.push_back(tag + ":start");
        co_await NextFrame{};
        g_log.push_back(tag + ":frame");
        co_await EndOfFrame{};
        g_log.push_back(tag + ":end");
    }
    // Counts once on starting and once per resume, so a routine left alone shows n + 1 after n
    // ticks. The caller's int must outlive the routine.
    Routine Forever(int* counter) {
        while (true) {
            ++*counter;
            co_await NextFrame{};
        }
    }
    Routine Wait(double seconds, bool real, bool* done) {
        if (real) {
            co_await RealSeconds{seconds};
        } else {
            co_await Seconds{seconds};
        }
        *done = true;
    }
    Routine Child(std::string tag) {
        g_log.push_back(tag + ":child");
        co_await NextFrame{};
        g_log.push_back(tag + ":child-done");
    }
    Routine Parent() {
        g_log.push_back("parent");
        co_await Child("c");
        g_log.push_back("parent-done");
    }
    // Restarts itself in its own slot, the way the passive-experience timer does.
    Routine Restarter(int* runs) {
        ++*runs;
        co_await NextFrame{};
        // This stops the routine that is executing this very line, yet it is cut off only at its
        // next co_await. The successor runs to its first wait inside the call, so runs has already
        // risen when after-restart is logged.
        StartRoutine(1, Restarter(runs));
        g_log.push_back("after-restart");  // still runs up to the next wait
        co_await NextFrame{};
        g_log.push_back("never");
    }
    Routine StopsSelf() {
        // Runs while StartRoutine(2, ...) is still on the stack, so the stop hits a routine that
        // has not reached a wait yet. The number must match the slot the test starts it in.
        StopRoutine(2);
        g_log.push_back("stopped-self");
        co_await NextFrame{};
        g_log.push_back("never");
    }
    Routine Throws() {
        // Waiting first makes the error come up inside Tick instead of inside the StartRoutine
        // call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
        engine.Tick(0.0f);  // Start
        // Whatever Host logged in that first frame would otherwise stand at the head of the
        // expected sequences.
        g_log.clear();
    }
    // Built before SetUp runs, so an engine exists by the time objects are created.
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, OrderWithinAFrame) {
    host->StartRoutine(host->Steps("a"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:start"}));  // runs at once to its first wait
    g_log.clear();
    // One tick resumes the routine twice: NextFrame falls between Update and LateUpdate,
    // EndOfFrame after LateUpdate of the same frame.
    engine.Tick(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Update", "a:frame", "LateUpdate", "a:end"}));
    g_log.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Update", "LateUpdate"}));
}

TEST_F(RoutineTest, EndOfFrameTwiceSpansTwoFrames) {
    struct Twice : Component {
        Routine Run(int* n) {
            co_await EndOfFrame{};
            ++*n;
            // Awaited while the end-of-frame step is under way, this must hold until the next
            // frame's step; resumed in the same pass, n would be 2 after one tick.
            co_await EndOfFrame{};
            ++*n;
        }
    };
    auto* t = go->AddComponent<Twice>();
    int n = 0;
    t->StartRoutine(t->Run(&n));
    engine.Tick(0.1f);
    EXPECT_EQ(n, 1);
    engine.Tick(0.1f);
    EXPECT_EQ(n, 2);
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealSecondsDoNot) {
    bool scaled = false, real = false;
    host->StartRoutine(host->Wait(1.0, false, &scaled));
    host->StartRoutine(host->Wait(1.0, true, &real));
    // The scale changes after both waits have begun, so a pending Seconds must follow the scale of
    // the frames that pass, not the one at its start.
    Time::SetTimeScale(0.5f);
    // A tick adds 1/30 s of real time but 1/60 s of scaled time. After 30 ticks that makes 1.0 s
    // real and 0.5 s scaled; after 59 about 0.983 s scaled, and the 60th reaches 1.0.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 30);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    for (int i = 0; i < 29; ++i) engine.Tick(1.0f / 30);
    EXPECT_FALSE(scaled);
    engine.Tick(1.0f / 30);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, UntilChecksEachFrameAndPassesAtOnceWhenTrue) {
    struct Waiter : Component {
        Routine Run(bool* flag, int* stage) {
            // Both predicates are named locals, so they live in the coroutine's frame for as long
            // as a wait may call them.
            auto always = [] { return true; };
            co_await Until{always};
            *stage = 1;
            auto flagSet = [flag] { return *flag; };
            co_await Until{flagSet};
            *stage = 2;
        }
    };
    auto* w = go->AddComponent<Waiter>();
    bool flag = false;
    int stage = 0;
    w->StartRoutine(w->Run(&flag, &stage));
    EXPECT_EQ(stage, 1);
    engine.Tick(0.1f);
    EXPECT_EQ(stage, 1);
    // Setting the flag resumes nothing by itself; the check in the next tick sees it.
    flag = true;
    engine.Tick(0.1f);
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    int count = 0;
    host->StartRoutine(host->Forever(&count));
    engine.Tick(0.1f);
    EXPECT_EQ(count, 2);
    go->SetActive(false);
    // The routines end within SetActive itself, without waiting for a tick.
    EXPECT_EQ(host->RoutineCount(), 0);
    engine.Tick(0.1f);
    go->SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(count, 2);  // not resumed by reactivation
    LogCapture log;
    go->SetActive(false);
    // Calling Forever only makes the coroutine; its body runs once StartRoutine accepts it. Here
    // it is refused with a message, so count stays 2.
    EXPECT_FALSE(host->StartRoutine(host->Forever(&count)));
    EXPECT_TRUE(log.AnyContains("inactive"));
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopRoutines) {
    int count = 0;
    host->StartRoutine(host->Forever(&count));
    // Unlike switching the object off, this leaves the routine running: 1 on starting plus 1 for
    // the tick.
    host->SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, StartingASlotStopsItsPreviousRoutine) {
    int a = 0, b = 0;
    host->StartRoutine(7, host->Forever(&a));
    // The first routine has already counted once on its way to its first wait, so a stays at 1
    // while b gets 1 now and 1 in the tick.
    host->StartRoutine(7, host->Forever(&b));
    engine.Tick(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(host->IsRoutineRunning(7));
    host->StopRoutine(7);
    EXPECT_FALSE(host->IsRoutineRunning(7));
    EXPECT_EQ(host->RoutineCount(), 0);
}

TEST_F(RoutineTest, ARoutineRestartingItsOwnSlotEndsAtItsNextWait) {
    int runs = 0;
    host->StartRoutine(1, host->Restarter(&runs));
    for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
    // One run on starting plus one successor per tick gives 1 + 3 = 4. A successor started during
    // a tick waits for the next one, otherwise the number would be higher.
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "after-restart"), 3);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "never"), 0);
    EXPECT_EQ(host->RoutineCount(), 1);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    host->StartRoutine(2, host->StopsSelf());
    engine.Tick(0.1f);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "stopped-self"), g_log.end());
    EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "never"), g_log.end());
    EXPECT_EQ(host->RoutineCount(), 0);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent", "c:child"}));
    // The child's end and the parent's next step happen in the same resume, before LateUpdate, so
    // awaiting a routine costs no extra frame.
    engine.Tick(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent", "c:child", "Update", "c:child-done", "parent-done",
                                               "LateUpdate"}));
    EXPECT_EQ(host->RoutineCount(), 0);
    // Stopping the outer routine mid-wait also ends the inner one.
    g_log.clear();
    host->StartRoutine(3, host->Parent());
    host->StopRoutine(3);
    engine.Tick(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent", "c:child", "Update", "LateUpdate"}));
}

TEST_F(RoutineTest, DestroyedMidWaitNeverResumes) {
    int count = 0;
    GameObject* other = GameObject::Create("other");
    auto* h = other->AddComponent<Host>();
    h->StartRoutine(h->Forever(&count));
    bool done = false;
    // Would be due after about five ticks of 0.1 s; the ticks below go well past that.
    h->StartRoutine(h->Wait(0.5, false, &done));
    Destroy(other);
    engine.Tick(0.1f);  // resumes once more in this frame, then the object goes
    EXPECT_EQ(count, 2);
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(done);
    // The component went with its object, so the count is taken from the engine.
    EXPECT_EQ(engine.routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, AnErrorStopsOnlyThatRoutine) {
    LogCapture log;
    int count = 0;
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Forever(&count));
    engine.Tick(0.1f);
    EXPECT_TRUE(log.Contains("Routine stopped by an error: boom"));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(host->RoutineCount(), 1);
}

TEST_F(RoutineTest, TenThousandRoutines) {
    // Sized up front, so the addresses handed to the routines stay valid.
    std::vector<int> counters(10000, 0);
    for (int& c : counters) host->StartRoutine(host->Forever(&c));
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    // One count on starting plus five ticks.
    for (int c : counters) ASSERT_EQ(c, 6);
    EXPECT_EQ(engine.routines().LiveCount(), 10000u);
    // All on one host: switching its object off ends every one of them.
    go->SetActive(false);
    EXPECT_EQ(engine.routines().LiveCount(), 0u);
}
