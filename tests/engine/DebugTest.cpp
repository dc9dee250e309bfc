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

TEST(Debug, QuotesAHeadOfALongTextAndCutsLinesThatQuoteAWholeOne) {
    EXPECT_EQ(engine::Debug::Head("short"), "short");
    EXPECT_EQ(engine::Debug::Head(std::string(50, 'v')), std::string(40, 'v') + "... (50 bytes)");
    // Never half a character: "é" is two bytes, and the 40th byte starts one.
    EXPECT_EQ(engine::Debug::Head(std::string(39, 'a') + "\xc3\xa9zz"),
              std::string(39, 'a') + "... (43 bytes)");

    engine::LogCapture log;
    engine::Debug::SetConsoleOutput(false);
    engine::Debug::LogWarning("version " + std::string(10'000'000, '9'));
    engine::Debug::SetConsoleOutput(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "version " + std::string(engine::Debug::kMaxLineBytes - 8, '9') + "... (10000008 bytes)");
}
