#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/CountDown.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    Routine Run(float seconds, std::function<float()> rate, bool atLeastOneFrame) {
        co_await CountDown(seconds, std::move(rate), atLeastOneFrame);
        ended = true;
    }
    bool ended = false;
};

class CountDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        waiter = GameObject::Create("host")->AddComponent<Waiter>();
        engine.Tick(0.0f);
    }
    // Frames of `dt` until the routine ends (100 when it never does).
    int FramesToEnd(float seconds, std::function<float()> rate = {}, bool atLeastOneFrame = false,
                    float dt = 0.25f) {
        waiter->ended = false;
        waiter->StartRoutine(waiter->Run(seconds, std::move(rate), atLeastOneFrame));
        int frames = 0;
        while (!waiter->ended && frames < 100) {
            engine.Tick(dt);
            ++frames;
        }
        return frames;
    }
    Engine engine;
    Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(CountDownTest, CountsGameTimeFromTheNextFrameAtTheRateOfEachFrame) {
    EXPECT_EQ(FramesToEnd(1.0f), 4);
    EXPECT_EQ(FramesToEnd(1.0f, [] { return 2.0f; }), 2);  // a boost hurries it
    EXPECT_EQ(FramesToEnd(1.1f), 5);                       // a part frame is a whole one
}

TEST_F(CountDownTest, ARateOfZeroHoldsItForAsLongAsItLasts) {
    int frame = 0;
    // Held for the first three frames, then plain game time.
    EXPECT_EQ(FramesToEnd(0.5f, [&frame] { return ++frame <= 3 ? 0.0f : 1.0f; }), 5);
    EXPECT_EQ(FramesToEnd(0.5f, [] { return 0.0f; }), 100);
}

TEST_F(CountDownTest, NothingLeftEndsAtOnceUnlessOneFrameIsAsked) {
    waiter->StartRoutine(waiter->Run(0.0f, {}, false));
    EXPECT_TRUE(waiter->ended);  // within the start, no frame taken
    EXPECT_EQ(FramesToEnd(0.0f, {}, true), 1);
    EXPECT_EQ(FramesToEnd(-2.0f, {}, true), 1);
}
