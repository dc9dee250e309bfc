// Counts, times and amounts a script gives the sim that it cannot honour are refused with the
// line's number and exit 2, so that nothing after them (an expectation) passes without a run.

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

TEST(SimInput, ValuesThatCannotBeHonouredStopTheScript) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"clock +9.3e11",
         "line 2: clock: +9.3e11 leaves the dates from 0001-01-01T00:00:00Z to "
         "9999-12-31T23:59:59Z"},
        {"clock +1e300", "line 2: clock: +1e300 leaves the dates"},
        {"clock +-1e12", "line 2: clock: +-1e12 leaves the dates"},
        {"run 1e30", "line 2: run: expected seconds from one frame"},
        {"run 0.01", "line 2: run: expected seconds from one frame"},
        {"run -1", "line 2: run: expected seconds from one frame"},
        {"frames 1e19", "line 2: frames: expected a whole count from 1 to 100000000"},
        {"frames 0.9", "line 2: frames: expected a whole count from 1 to 100000000"},
        {"frames 0", "line 2: frames: expected a whole count"},
        {"give soft 5e30 680", "line 2: give: 5e30 at notation 680 is past the largest named amount"},
        {"give soft 1e39", "line 2: give: expected an amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Were the line taken, the expectation after it would pass or fail on its own.
        SimRun r = RunScript("run 3\n" + std::string(c.line) + "\nexpect /wallet/soft/value >= 0\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("line 3"), std::string::npos) << r.err;
    }
}

TEST(SimInput, TheLargestValuesThatFitAreTaken) {
    SimRun r = RunScript(
        "run 3\nclock 9999-12-31T23:00:00Z\nclock +3599\ngive soft 999 680\nframes 1\n"
        "expect /wallet/soft/notation == 680\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
