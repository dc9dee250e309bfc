// The sim's `debug` command: a developer-panel control pressed by a name it does not have,
// with arguments it cannot take, or while the panel is closed stops the script with a line
// that says why.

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

// The cases cover a closed panel, an unknown control, and arguments that are missing, surplus,
// malformed or out of range.
TEST(SimDebug, BadNamesAndArgumentsAreNamed) {
    struct Case {
        const char* lines;
        const char* message;
    };
    const Case cases[] = {
        {"debug parkLvUpButton",
         "line 2: debug: the developer panel is closed (debug debugButton or key F1 opens it)"},
        {"debug debugButton\ndebug noSuchButton",
         "line 3: debug: no developer-panel control named 'noSuchButton'"},
        {"debug debugButton\ndebug use60fpsToggle maybe",
         "line 3: debug: use60fpsToggle: expected true or false"},
        {"debug debugButton\ndebug use60fpsToggle", "line 3: debug: use60fpsToggle: expected one value"},
        {"debug debugButton\ndebug giveMeMoneyButton five",
         "giveMeMoneyButton: expected a whole amount of at least 0"},
        {"debug debugButton\ndebug giveMeMoneyButton 5 2 9",
         "giveMeMoneyButton currency: expected an index from 0 to 3"},
        {"debug debugButton\ndebug giveMeMoneyButton 5 -1", "giveMeMoneyButton notation: expected an index"},
        {"debug debugButton\ndebug cheatIdleEarningButton 2 3",
         "cheatIdleEarningButton unit: expected an index from 0 to 2"},
        {"debug debugButton\ndebug timeScaleSlider fast", "timeScaleSlider: expected a number from"},
        {"debug debugButton\ndebug timeScaleSlider 99", "timeScaleSlider: expected a number from"},
        {"debug debugButton\ndebug parkLvUpButton 3", "parkLvUpButton takes no arguments"},
        {"key F2", "line 2: key: expected F1, got 'F2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SimRun r = RunScript("run 3\n" + std::string(c.lines) + "\n");
        // Exit code 2 is what separates a refused command from a script that ran to its end.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
