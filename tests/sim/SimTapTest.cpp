// The sim's taps go through the scene's Tap at the target's screen point: a built ride
// is boosted, and a target that cannot be tapped stops the script with a clear line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"

namespace {

struct SimRun {
    int code = 0;
    std::string out, err;
};

SimRun Sim(const std::string& script) {
    const std::string root = ISLE_SOURCE_DIR;
    auto saveDir = std::filesystem::temp_directory_path() /
                   ("isle_sim_tap_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(saveDir);
    SimOptions options;
    options.dataFolder = root + "/assets/design";
    options.worldFolder = root + "/assets/world";
    options.saveFolder = saveDir.string();
    std::ostringstream out, err;
    std::istringstream in("run 3\npause\nput-prefs isleopolis @" + root +
                          "/tests/scenarios/saves/park_two_rides.json\nrestart\nrun 2\n" + script);
    SimRun r;
    {
        SimRunner runner(options, out, err);
        r.code = runner.Run(in);
    }
    r.out = out.str();
    r.err = err.str();
    std::filesystem::remove_all(saveDir);
    return r;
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

}  // namespace
