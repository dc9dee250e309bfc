/*
 * Checks the sim's script language from the text of a line to the refusal of a command. ParseLine
 * is tried alone on good and bad lines, where it gives a command, nothing at all, or an error. The
 * command table is then checked entry by entry for shapes that parser and runner can both work
 * with. Last, whole scripts are run to see that commands meant for the window stop a headless run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "app/sim/SimCommands.h"
#include "app/sim/SimScript.h"
#include "tests/sim/SimScriptRun.h"

TEST(SimScript, ParsesCommandsArgumentsAndComments) {
    struct Case {
        const char* line;
        const char* name;  // nullptr: nothing (blank or comment)
        std::vector<std::string> args;
    };
    // A hash starts a comment only outside quotes, and quoted arguments keep their quotes. The
    // last argument of put-prefs takes the rest of the line, so JSON with spaces stays in one
    // piece.
    const Case cases[] = {
        {"", nullptr, {}},
        {"   # only a comment", nullptr, {}},
        {"frames 30", "frames", {"30"}},
        {"  run 2.5   # two and a half seconds", "run", {"2.5"}},
        {"expect /wallet/soft/value >= 10", "expect", {"/wallet/soft/value", ">=", "10"}},
        {"expect /loading == \"Loading... 100%\"", "expect", {"/loading", "==", "\"Loading... 100%\""}},
        {"expect text:UI/Title == \"a # b\"  # the hash inside quotes stays",
         "expect",
         {"text:UI/Title", "==", "\"a # b\""}},
        {"put-prefs isleopolis {\"a\": 1, \"b\": [1, 2]}",
         "put-prefs",
         {"isleopolis", "{\"a\": 1, \"b\": [1, 2]}"}},
        {"give soft 1.5 2", "give", {"soft", "1.5", "2"}},
        {"set isSpawnBoat false", "set", {"isSpawnBoat", "false"}},
    };
    for (const Case& c : cases) {
        std::string error;
        // The 7 is arbitrary; it shows that the caller's line number is carried into the command.
        auto cmd = SimScript::ParseLine(c.line, 7, &error);
        EXPECT_TRUE(error.empty()) << c.line << ": " << error;
        // A blank or comment line gives no command and no error either, which sets it apart from a
        // refused line.
        if (!c.name) {
            EXPECT_FALSE(cmd) << c.line;
            continue;
        }
        ASSERT_TRUE(cmd) << c.line;
        EXPECT_EQ(cmd->name, c.name);
        EXPECT_EQ(cmd->args, c.args) << c.line;
        EXPECT_EQ(cmd->line, 7);
    }
}

TEST(SimScript, RejectsUnknownCommandsAndWrongArgumentCounts) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},         {"frames", "frames: expected 1 argument(s)"},
        {"frames 1 2", "frames: too many arguments"}, {"expect /a ==", "expect: expected 3 argument(s)"},
        {"state now", "state: too many arguments"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cmd = SimScript::ParseLine(c.line, 1, &error);
        EXPECT_FALSE(cmd) << c.line;
        // Compared in full: the parser's error carries no line number of its own.
        EXPECT_EQ(error, c.error) << c.line;
    }
}

// The parser and the runner read one table: a name twice would hide a command, a missing
// handler would crash the runner, and a shape the parser cannot fill would refuse every line.
TEST(SimCommands, EachNameOnceWithAHandlerAndAShapeTheParserCanFill) {
    std::set<std::string_view> names;
    for (const SimCommandSpec& c : SimCommands::All()) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(names.insert(c.name).second) << "twice in the table";
        EXPECT_NE(c.run, nullptr);
        EXPECT_GE(c.minArgs, 0);
        EXPECT_LE(c.minArgs, c.maxArgs);
        // A command that takes the rest of the line as text needs at least one argument to hold
        // it.
        EXPECT_TRUE(!c.restText() || c.maxArgs >= 1);
        // Compares addresses, so Find must return the table's own entry and not merely an equal
        // one.
        EXPECT_EQ(SimCommands::Find(c.name), &c);
    }
    EXPECT_EQ(SimCommands::Find("jump"), nullptr);
}

TEST(SimCommands, TheWindowsCommandsAreRefusedHeadlessWithTheReason) {
    int windowOnly = 0;
    for (const SimCommandSpec& c : SimCommands::All()) {
        if (!c.windowOnly()) continue;
        ++windowOnly;
        // The x gives the command an argument, and the state on the next line would print to the
        // output if the run did not stop first.
        const SimRun r = RunSimScript(std::string(c.name) + " x\nstate\n");
        EXPECT_EQ(r.code, 2) << c.name;
        EXPECT_EQ(r.err,
                  "line 1: " + std::string(c.name) + ": only the window draws (isleopolis --script)\n");
        EXPECT_EQ(r.out, "") << "the run stops at the refused line";
    }
    // Without this count the loop would also pass if no command were marked as needing the window.
    EXPECT_EQ(windowOnly, 2) << "screenshot and rect";
}
