#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/ProcessRegistry.h"

using engine::Debug;
using engine::LogCapture;

TEST(Debug, CaptureSeesLinesOnlyWhileLogIsOn) {
    LogCapture capture;
    Debug::Log("first");
    Debug::SetLogEnabled(false);
    Debug::Log("dropped");
    Debug::SetLogEnabled(true);
    Debug::LogError("second");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(capture.AnyContains("sec"));
    EXPECT_EQ(capture.Take().size(), 2u);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Debug, ProcessResetTurnsTheLogBackOn) {
    // A release build's scene switches the log off; the next test or the sim's restart
    // must see lines again.
    Debug::SetLogEnabled(false);
    engine::ProcessRegistry::ResetAll();
    EXPECT_TRUE(Debug::logEnabled());
    LogCapture capture;
    Debug::Log("back");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"back"}));
}
