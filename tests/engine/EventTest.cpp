/*
 * Checks the order and lifetime rules of events, and the registry that resets process-wide state.
 * An invoke works on the handlers present when it starts, so handlers may add, remove or reset
 * while it runs, and such changes show in the next invoke, a nested one included. Handlers leave
 * through the token given on adding, or through a subscription object that removes them when it is
 * destroyed. Static events and values outlive a single test, and the registry can name, count and
 * clear them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/ProcessRegistry.h"
#include "engine/ProcessStatic.h"
#include "engine/StaticEvent.h"

using namespace engine;

TEST(Event, CallsInSubscriptionOrderAndRemovesByToken) {
    Event<int> e;
    std::string calls;
    EventToken a = e.Add([&](int v) { calls += "a" + std::to_string(v); });
    e.Add([&](int v) { calls += "b" + std::to_string(v); });
    e.Invoke(1);
    EXPECT_TRUE(e.Remove(a));
    // A token works once; a second removal reports false and changes nothing.
    EXPECT_FALSE(e.Remove(a));
    e.Invoke(2);
    EXPECT_EQ(calls, "a1b1b2");
    e.Reset();
    EXPECT_TRUE(e.Empty());
    e.Invoke(3);
    EXPECT_EQ(calls, "a1b1b2");
}

TEST(Event, ChangesDuringInvokeTakeEffectNextTime) {
    Event<> e;
    std::string calls;
    // Declared before the first handler, which captures it by reference and reads it only when
    // invoked, after the token has been assigned.
    EventToken second;
    e.Add([&] {
        calls += "1";
        e.Remove(second);              // still called in this invoke
        e.Add([&] { calls += "3"; });  // not called in this invoke
    });
    second = e.Add([&] { calls += "2"; });
    e.Invoke();
    EXPECT_EQ(calls, "12");
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, "13");
    // The first handler stays, and each of the two invokes added one "3" handler, so three remain.
    EXPECT_EQ(e.Count(), 3u);  // the first handler added one more this time
}

TEST(Event, ResetDuringInvokeFinishesTheSnapshot) {
    Event<> e;
    int calls = 0;
    e.Add([&] {
        ++calls;
        e.Reset();
    });
    e.Add([&] { ++calls; });
    e.Invoke();
    // The second handler still runs although the first has already emptied the event; the next
    // invoke then calls nothing.
    EXPECT_EQ(calls, 2);
    e.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(Event, ManyRemovalsKeepTheOrderAndOldTokensStayDead) {
    // Enough subscribers that removals close up the list; every other one goes, out of
    // order, then new ones reuse the freed slots: the old tokens must not remove them.
    Event<> e;
    std::string calls;
    std::vector<EventToken> tokens;
    for (int i = 0; i < 40; ++i) tokens.push_back(e.Add([&calls, i] { calls += std::to_string(i) + ","; }));
    // Removes the 20 odd-numbered handlers from the back. With the 20 even ones kept and the four
    // added below, 24 remain.
    for (int i = 39; i >= 0; i -= 2) EXPECT_TRUE(e.Remove(tokens[static_cast<size_t>(i)]));
    for (int i = 40; i < 44; ++i) e.Add([&calls, i] { calls += std::to_string(i) + ","; });
    for (int i = 1; i < 40; i += 2) EXPECT_FALSE(e.Remove(tokens[static_cast<size_t>(i)]));
    // A token this event never gave out must be refused, not used to reach a slot.
    EXPECT_FALSE(e.Remove(EventToken{~uint64_t{0}}));
    e.Invoke();
    std::string expected;
    for (int i = 0; i < 40; i += 2) expected += std::to_string(i) + ",";
    for (int i = 40; i < 44; ++i) expected += std::to_string(i) + ",";
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(e.Count(), 24u);
}

TEST(Event, NestedInvokeSeesRemovalsMadeBeforeIt) {
    // The outer invoke still calls what was removed during it; an invoke started after the
    // removal does not.
    Event<int> e;
    std::string calls;
    EventToken last;
    e.Add([&](int depth) {
        calls += "a" + std::to_string(depth);
        if (depth == 0) {
            e.Remove(last);
            e.Invoke(1);
        }
    });
    last = e.Add([&](int depth) { calls += "b" + std::to_string(depth); });
    // The outer invoke writes a0, removes the second handler and starts the inner one, which finds
    // only the first and writes a1. The outer invoke then finishes its own list with b0.
    e.Invoke(0);
    EXPECT_EQ(calls, "a0a1b0");
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, SubscriptionUnsubscribesAndMayOutliveTheEvent) {
    int calls = 0;
    Subscription keep;
    {
        Event<> e;
        {
            Subscription s = e.Subscribe([&] { ++calls; });
            e.Invoke();
            EXPECT_EQ(e.Count(), 1u);
        }
        EXPECT_EQ(e.Count(), 0u);
        keep = e.Subscribe([&] { ++calls; });
        // Moving hands over the duty to unsubscribe and leaves the source inactive, so the handler
        // is not removed twice.
        Subscription moved = std::move(keep);
        EXPECT_FALSE(keep.active());
        EXPECT_TRUE(moved.active());
        keep = std::move(moved);
    }
    // Destroying the event makes the subscription inactive. The count stays at 1 because the
    // second handler was never invoked.
    EXPECT_FALSE(keep.active());
    keep.Reset();  // the event is gone: nothing happens
    EXPECT_EQ(calls, 1);
}

namespace {
struct Holder {
    static inline StaticEvent<int> onThing{"Holder.onThing"};
    static inline ProcessStatic<std::string> sceneToLoad{"Holder.sceneToLoad", ""};
};
}  // namespace

TEST(ProcessRegistry, ResetAllClearsStaticEventsAndStatics) {
    auto sub = Holder::onThing.Subscribe([](int) {});
    Holder::sceneToLoad = "GameSceneVisual";
    EXPECT_EQ(Holder::sceneToLoad.get(), "GameSceneVisual");
    bool listed = false;
    // A leftover event is listed by its registered name with its number of handlers in brackets.
    for (auto& name : ProcessRegistry::Leftovers()) listed |= name == "Holder.onThing (1)";
    EXPECT_TRUE(listed);
    // Compared with an earlier reading, because other state in the process may also be held; only
    // the reset brings it to zero.
    size_t held = ProcessRegistry::HeldCount();
    auto second = Holder::onThing.Subscribe([](int) {});
    EXPECT_EQ(ProcessRegistry::HeldCount(), held + 1);
    // Both subscriptions are still in scope here, so the reset empties the event under them and
    // they are destroyed afterwards.
    ProcessRegistry::ResetAll();
    EXPECT_EQ(Holder::onThing.Count(), 0u);
    EXPECT_EQ(ProcessRegistry::HeldCount(), 0u);
    EXPECT_EQ(Holder::sceneToLoad.get(), "");
    EXPECT_TRUE(ProcessRegistry::Leftovers().empty());
}
