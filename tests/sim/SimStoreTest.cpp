// The sim's store commands stop the script with a clear line when they cannot act: an offer
// in no shown panel, one not on show at all, an answer the sandbox store does not know.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"
#include "tests/sim/SimScriptRun.h"

namespace {

SimRun Sim(const std::string& script) {
    return RunSimScript("run 3\npause\nput-prefs isleopolis @" + std::string(ISLE_SOURCE_DIR) +
                        "/tests/scenarios/saves/returning.json\nrestart\nrun 2\n" + script);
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
