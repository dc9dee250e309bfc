#pragma once
// Every command of the sim's scripts in one table: its name, the arguments it takes (the
// parser checks each line against them), where it runs and the runner's handler (the runner
// dispatches through it). The window's --script plays the same table through the runner;
// the commands marked for the window only need its drawing.

#include <span>
#include <string_view>

struct SimCommand;
class SimRunner;

struct SimCommandSpec {
    enum class Rest { words, text };       // text: the last argument is the raw rest of the line
    enum class Runs { anywhere, window };  // window: only isleopolis --script runs it
    std::string_view name;
    int minArgs;
    int maxArgs;
    Rest rest;
    Runs runs;
    bool (SimRunner::*run)(const SimCommand&);

    bool restText() const { return rest == Rest::text; }
    bool windowOnly() const { return runs == Runs::window; }
};

class SimCommands {
public:
    static std::span<const SimCommandSpec> All();
    // The command of this name, or nothing.
    static const SimCommandSpec* Find(std::string_view name);
};
