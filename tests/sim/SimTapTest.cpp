// The sim's taps go through the scene's Tap at the target's screen point: a built ride
// is boosted, and a target that cannot be tapped stops the script with a clear line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"
#include "tests/sim/SimScriptRun.h"

namespace {

SimRun RunScript(const std::string& script) {
    return RunSimScript(script);
}

// A returning player's park from a saved record, then the script.
SimRun Sim(const std::string& script, const std::string& save = "park_two_rides.json") {
    return RunScript("run 3\npause\nput-prefs isleopolis @" + std::string(ISLE_SOURCE_DIR) +
                     "/tests/scenarios/saves/" + save + "\nrestart\nrun 2\n" + script);
}

TEST(SimTap, ABuiltRideIsBoostedThroughTheTap) {
    SimRun r =
        Sim("boost ST00\nexpect /rides/1/boosting == true\n"
            "tap WorldSpawn/World01/Island0/PR00/TapTarget\nexpect /rides/0/boosting == true\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(SimTap, TargetsThatCannotBeTappedAreNamed) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"boost ST02", "line 6: boost: ST02 is not built"},
        {"tap WorldSpawn/World01/Island0/ST02/TapTarget",
         "line 6: tap: WorldSpawn/World01/Island0/ST02/TapTarget is hidden (its tap target is switched off)"},
        {"tap WorldSpawn/World01/Island0/Ground", "has nothing to tap (no collider)"},
        {"buy ST01", "line 6: buy: ST01 is not offered for purchase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SimRun r = Sim(std::string(c.line) + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A new player's taps that the tutorial does not take yet stop the script with the reason.
TEST(SimTap, TheTutorialSaysWhatItDoesNotTakeYet) {
    const std::string toStep7 =
        "run 4\nok\nrun 0.2\nbuy ST00\nrun 3\nbuy PR00\nrun 0.2\nok\nrun 45\nboost ST00\nrun 3\nboost ST00\n"
        "run 3\nexpect /tutorial/step == \"07\"\n";
    struct Case {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {"run 4\nopen UpgradePanel\n",
         "open: the tutorial's page Page0 covers the screen until its OK is pressed (ok; step 01 "
         "\"Welcome\")"},
        {"run 4\nbuy ST00\n",
         "buy: ST00 is not offered for purchase (the tutorial is at step 01 \"Welcome\")"},
        {"run 4\nok\nrun 0.2\nok\n",
         "ok: no tutorial page with an OK button is shown (step 02 \"BuildStructure\")"},
        {toStep7 + "boost ST00\n",
         "boost: during step 07 \"OpenUpgradePanel\" the tutorial lets taps through only on "
         "UI/MainMenu/bottomWidget/upgradePanelButton"},
        {toStep7 + "camera rotate 30\n", "camera: the camera is held still now (the tutorial is at step 07"},
    };
    for (const Case& c : cases) {
        SimRun r = RunScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// On the whole park the camera starts over the newest island: a ride elsewhere is off
// screen, and the error names the command that brings it into view; after it, the tap works.
TEST(SimTap, ARideOffScreenIsReachedByMovingTheCamera) {
    SimRun off = Sim("boost ST08\n", "park_everything.json");
    EXPECT_EQ(off.code, 2);
    EXPECT_NE(
        off.err.find(
            "boost: the tap-boost target of ST08 is not on screen (camera 2 brings its island into view)"),
        std::string::npos)
        << off.err;
    SimRun on =
        Sim("camera 2\nboost ST08\nexpect /rides/13/uid == \"ST08\"\nexpect /rides/13/boosting == true\n"
            "camera rotate 45\nboost ST08\n",
            "park_everything.json");
    EXPECT_EQ(on.code, 0) << on.err;
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"camera 9", "camera: the park has no island 9 (islands 0 to 3)"},
        {"camera up", "camera: expected an island number or rotate DEGREES"},
        {"camera rotate", "camera rotate: expected DEGREES"},
    };
    for (const Case& c : cases) {
        SimRun r = Sim(std::string(c.line) + "\n", "park_everything.json");
        EXPECT_EQ(r.code, 2) << c.line;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    SimRun locked = Sim("camera 3\n");
    EXPECT_NE(locked.err.find("camera: island 3 is locked (open: 0)"), std::string::npos) << locked.err;
}

}  // namespace
