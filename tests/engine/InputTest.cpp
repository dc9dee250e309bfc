/*
 * Checks how queued events turn into the per-frame state that the static Input getters report.
 * Events are queued on an engine's input and show after the next Tick. Down, up and the Began,
 * Moved and Ended phases last one frame, while a held key or a resting finger stays until its
 * release is queued.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"

using namespace engine;

TEST(Input, PressAndReleaseInOneFrameBothShow) {
    Engine engine;
    engine.input().QueueMouseButton(0, true, {10, 20});
    engine.input().QueueMouseButton(0, false, {12, 20});
    engine.Tick(0.1f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The last queued event sets the position, so x is 12 and not 10.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(12, 20));
    engine.Tick(0.1f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(Input, KeysHeldAcrossFrames) {
    Engine engine;
    engine.input().QueueKey(KeyCode::LeftArrow, true);
    engine.Tick(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    engine.Tick(0.1f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    engine.input().QueueKey(KeyCode::LeftArrow, false);
    engine.Tick(0.1f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
}

TEST(Input, TouchPhasesAndTwoFingers) {
    Engine engine;
    Input& in = engine.input();
    in.QueueTouch(0, TouchPhase::Began, {100, 100});
    in.QueueTouch(1, TouchPhase::Began, {200, 100});
    engine.Tick(0.1f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    in.QueueTouch(0, TouchPhase::Moved, {110, 100});
    engine.Tick(0.1f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 0));
    // Finger 1 queued nothing for this frame, so its Began gives way to Stationary.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    in.QueueTouch(1, TouchPhase::Ended, {200, 100});
    engine.Tick(0.1f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // An ended finger still counts in the frame that reports Ended; one Tick later only finger 0
    // is left.
    engine.Tick(0.1f);
    EXPECT_EQ(Input::TouchCount(), 1);
}
