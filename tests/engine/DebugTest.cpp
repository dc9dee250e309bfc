#include <gtest/gtest.h>

#include "engine/Debug.h"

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
