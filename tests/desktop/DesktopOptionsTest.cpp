/*
 * Checks how command lines are turned into desktop options, for the game and for the demo. The
 * result code tells a caller what to do: -1 to carry on with the options, 0 when help was asked
 * for and 2 when the line was wrong. Some options belong to one program and are errors in the
 * other.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/desktop/render/DesktopOptions.h"

using desktop::DesktopOptions;
using Program = DesktopOptions::Program;

namespace {

// Takes the arguments by value, so putting the program name in front does not touch the caller's
// list.
int Parse(std::vector<const char*> args, Program program, DesktopOptions& options,
          std::string* err = nullptr) {
    // The first argument is the program's name, as in main. Unlike main's array, this one has no
    // null pointer at its end, so the count must mark the end.
    args.insert(args.begin(), "isleopolis");
    std::ostringstream out, error;
    int code =
        DesktopOptions::Parse(static_cast<int>(args.size()), args.data(), program, options, out, error);
    if (err) *err = error.str();
    return code;
}

}  // namespace

TEST(DesktopOptions, ReadsEveryOption) {
    DesktopOptions o;
    ASSERT_EQ(Parse({"--frames", "120", "--screenshot", "a.png", "--save-dir", "/tmp/s", "--seed", "42",
                     "--windowed", "1280x720", "--stats", "--pass-times", "--click", "1130,670@240",
                     "--click", "5,6@7"},
                    Program::game, o),
              -1);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.saveDir, "/tmp/s");
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.passTimes);
    ASSERT_EQ(o.clicks.size(), 2u);
    // The form is x,y@frame, and a repeated --click adds to the list instead of replacing the one
    // before.
    EXPECT_EQ(o.clicks[0].x, 1130);
    EXPECT_EQ(o.clicks[0].y, 670);
    EXPECT_EQ(o.clicks[0].frame, 240);
    EXPECT_EQ(o.clicks[1].frame, 7);

    DesktopOptions plain;
    ASSERT_EQ(Parse({}, Program::game, plain), -1);
    // A seed that was not given is told apart from a given number.
    EXPECT_FALSE(plain.seed);
    EXPECT_EQ(plain.frames, 0);
    EXPECT_EQ(plain.width, 0);

    DesktopOptions demo;
    ASSERT_EQ(Parse({"--island", "2"}, Program::demo, demo), -1);
    EXPECT_EQ(demo.island, 2);
}

TEST(DesktopOptions, BadCommandLinesExitWithTwoAndShowTheUsage) {
    // Covers unknown options, values that are missing, malformed or out of range, a stray word and
    // an option of the other program.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames"},
        {"--windowed", "10x10"},
        {"--windowed", "1280"},
        {"--windowed", "axb"},
        {"--windowed", "1280x720x3"},
        {"--seed", "-1x"},
        {"extra"},
        {"--island", "1"},
        {"--click", "1,2"},
        {"--click", "1,2@0"},
        {"--click", "a,2@3"},
        {"--click", "1@2,3"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        DesktopOptions o;
        std::string err;
        EXPECT_EQ(Parse(args, Program::game, o, &err), 2);
        // err holds what went to the error stream, so the usage has to be written there.
        EXPECT_NE(err.find("Usage"), std::string::npos) << err;
    }
    DesktopOptions o;
    // The demo knows --island but not this number; --save-dir it does not accept at all.
    EXPECT_EQ(Parse({"--island", "9"}, Program::demo, o), 2);
    EXPECT_EQ(Parse({"--save-dir", "x"}, Program::demo, o), 2);
    EXPECT_EQ(Parse({"--help"}, Program::game, o), 0);
}

TEST(DesktopOptions, WindowSizes) {
    int w = 0, h = 0;
    // A capital X separates the numbers too.
    EXPECT_TRUE(DesktopOptions::ParseSize("800X600", w, h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Width 63 is too small and height 16385 too large; signs and inner spaces are refused.
    for (const char* bad : {"", "x", "63x600", "800x16385", "800x", "x600", "-800x600", "800 x600"}) {
        EXPECT_FALSE(DesktopOptions::ParseSize(bad, w, h)) << bad;
    }
}
