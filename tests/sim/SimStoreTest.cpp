// The sim's store commands stop the script with a clear line when they cannot act: an offer
// in no shown panel, one not on show at all, an answer the sandbox store does not know.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"

namespace {

struct SimRun {
    int code = 0;
    std::string err;
};

SimRun Sim(const std::string& script) {
    const std::string root = ISLE_SOURCE_DIR;
    auto saveDir = std::filesystem::temp_directory_path() /
                   ("isle_sim_store_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(saveDir);
    SimOptions options;
    options.dataFolder = root + "/assets/design";
    options.worldFolder = root + "/assets/world";
    options.saveFolder = saveDir.string();
    std::ostringstream out, err;
    std::istringstream in("run 3\npause\nput-prefs isleopolis @" + root +
                          "/tests/scenarios/saves/returning.json\nrestart\nrun 2\n" + script);
    SimRun r;
    {
        SimRunner runner(options, out, err);
        r.code = runner.Run(in);
    }
    r.err = err.str();
    std::filesystem::remove_all(saveDir);
    return r;
}

TEST(SimStore, CommandsThatCannotActAreNamed) {
    struct Case {
        const char* lines;
        const char* message;
    };
    const Case cases[] = {
        {"buy-offer GM0100",
         "line 6: buy-offer: no shown panel offers GM0100 (the shop opens with click "
         "UI/MainMenu/bottomWidget/MoreButtons/iapButton)"},
        {"click UI/MainMenu/bottomWidget/MoreButtons/iapButton\nbuy-offer SP0200",
         "line 7: buy-offer: no panel offers SP0200 (it is not on show"},
        {"store later", "line 6: store: expected success, fail, cancel, pending, approve or decline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SimRun r = Sim(std::string(c.lines) + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
