/*
 * Holds the script commands as one constant table and looks them up by name. Each row joins a name
 * and its argument limits to a pointer to a member of the runner, so a command is added by writing
 * its handler and one row. Several names may share a handler, as "buy" and "boost" do; the handler
 * receives the whole command, not just its arguments. The table is a function-local static, built
 * on the first call to All and kept until the program ends, so the spans and pointers given out
 * stay valid.
 */
#include "app/sim/SimCommands.h"

#include "app/sim/SimRunner.h"

namespace {

using Spec = SimCommandSpec;
// Short names keep each command on one table row. With kWords, "give" takes two or three separate
// words; with kText, "set" takes exactly two arguments, the second being the rest of the line, so
// its value may contain spaces.
constexpr Spec::Rest kWords = Spec::Rest::words;
constexpr Spec::Rest kText = Spec::Rest::text;
// In the table only "screenshot" and "rect" are marked kWindow; a new command that needs nothing
// drawn belongs with kAnywhere.
constexpr Spec::Runs kAnywhere = Spec::Runs::anywhere;
constexpr Spec::Runs kWindow = Spec::Runs::window;
using R = SimRunner;

}  // namespace

// The table is built inside a member: the handlers are private to the runner, which
// befriends this class.
std::span<const SimCommandSpec> SimCommands::All() {
    // One line a command; the README's sim table says what each does.
    // clang-format off
    static const Spec kCommands[] = {
        {"frames",     1, 1, kWords, kAnywhere, &R::CmdFrames},
        {"run",        1, 1, kWords, kAnywhere, &R::CmdFrames},
        {"pause",      0, 0, kWords, kAnywhere, &R::CmdPause},
        {"resume",     0, 0, kWords, kAnywhere, &R::CmdPause},
        {"clock",      1, 1, kWords, kAnywhere, &R::CmdClock},
        {"restart",    0, 0, kWords, kAnywhere, &R::CmdRestart},
        {"click",      1, 1, kWords, kAnywhere, &R::CmdClick},
        {"text",       1, 1, kWords, kAnywhere, &R::CmdText},
        {"dump",       1, 1, kWords, kAnywhere, &R::CmdDump},
        {"set",        2, 2, kText,  kAnywhere, &R::CmdSet},
        {"give",       2, 3, kWords, kAnywhere, &R::CmdGive},
        {"put-prefs",  2, 2, kText,  kAnywhere, &R::CmdPutPrefs},
        {"prefs",      1, 1, kWords, kAnywhere, &R::CmdPrefs},
        {"save-json",  0, 0, kWords, kAnywhere, &R::CmdSaveJson},
        {"state",      0, 0, kWords, kAnywhere, &R::CmdState},
        {"log",        0, 0, kWords, kAnywhere, &R::CmdLog},
        {"expect",     3, 3, kText,  kAnywhere, &R::CmdExpect},
        {"tap",        1, 1, kWords, kAnywhere, &R::CmdTap},
        {"buy",        1, 1, kWords, kAnywhere, &R::CmdRide},
        {"boost",      1, 1, kWords, kAnywhere, &R::CmdRide},
        {"ads",        1, 1, kWords, kAnywhere, &R::CmdAds},
        {"ads-length", 1, 1, kWords, kAnywhere, &R::CmdAds},
        {"network",    1, 1, kWords, kAnywhere, &R::CmdNetwork},
        {"hold",       2, 2, kWords, kAnywhere, &R::CmdPlayer},
        {"open",       1, 1, kWords, kAnywhere, &R::CmdPlayer},
        {"upgrade",    1, 1, kWords, kAnywhere, &R::CmdPlayer},
        {"levelup",    0, 1, kWords, kAnywhere, &R::CmdPlayer},
        {"collect",    0, 1, kWords, kAnywhere, &R::CmdPlayer},
        {"prestige",   0, 0, kWords, kAnywhere, &R::CmdPlayer},
        {"continue",   0, 0, kWords, kAnywhere, &R::CmdPlayer},
        {"visitors",   0, 0, kWords, kAnywhere, &R::CmdVisitors},
        {"ok",         0, 0, kWords, kAnywhere, &R::CmdOk},
        {"screenshot", 1, 1, kWords, kWindow,   &R::CmdScreenshot},
        {"rect",       1, 1, kWords, kWindow,   &R::CmdRect},
        {"camera",     1, 2, kWords, kAnywhere, &R::CmdCamera},
        {"claim",      1, 2, kWords, kAnywhere, &R::CmdPlayer},
        {"store",      1, 1, kWords, kAnywhere, &R::CmdStore},
        {"buy-offer",  1, 1, kWords, kAnywhere, &R::CmdStore},
        {"chest",      0, 0, kWords, kAnywhere, &R::CmdSurprise},
        {"emoji",      0, 1, kWords, kAnywhere, &R::CmdSurprise},
        {"sfx",        1, 1, kWords, kAnywhere, &R::CmdSound},
        {"skins",      1, 1, kWords, kAnywhere, &R::CmdSkins},
        {"skin",       2, 2, kWords, kAnywhere, &R::CmdSkins},
        {"debug",      1, 4, kWords, kAnywhere, &R::CmdDebug},
        {"key",        1, 1, kWords, kAnywhere, &R::CmdDebug},
        {"analytics",  0, 0, kWords, kAnywhere, &R::CmdAnalytics},
        {"play",       0, 0, kWords, kAnywhere, &R::CmdQuiz},
        {"answer",     1, 1, kWords, kAnywhere, &R::CmdQuiz},
    };
    // clang-format on
    return kCommands;
}

// Scans the table from the top and compares whole names, case included. If two rows had the same
// name the first would win, so names must be unique. The result points into the static table:
// callers may keep it and must not free it.
const SimCommandSpec* SimCommands::Find(std::string_view name) {
    for (const SimCommandSpec& command : All()) {
        if (command.name == name) return &command;
    }
    // An unknown name is an ordinary result here, so callers have to test for null before they use
    // the row.
    return nullptr;
}
