// isleopolis-sim: the game without a window, driven by a line script, printing JSON.

#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/sim/SimRunner.h"
#include "engine/StopSignals.h"

namespace {

// Accepts a plain number or a fraction, so 1/30 gives about 0.0333. Text that is no number makes
// stod throw, which is answered with false. The range test also turns away what a zero divisor
// yields, since infinity is not below 10 and NaN fails both comparisons. On false, out may already
// have been overwritten.
bool ParseDt(const std::string& text, double& out) {
    size_t slash = text.find('/');
    try {
        if (slash == std::string::npos) {
            out = std::stod(text);
        } else {
            out = std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
        }
    } catch (const std::exception&) {
        return false;
    }
    return out > 0 && out < 10;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"isleopolis-sim: runs the game headless from a script and prints JSON"};
    SimOptions options;
    // Kept as text because the option may be a fraction, which is only worked out after parsing.
    std::string dt = "1/30";
    std::string script = "-";
    app.add_option("--data", options.dataFolder, "design data folder")->capture_default_str();
    app.add_option("--world", options.worldFolder, "park layout folder")->capture_default_str();
    app.add_option("--save-dir", options.saveFolder, "persistent data folder (default: the XDG data folder)");
    app.add_option("--seed", options.seed, "random seed")->capture_default_str();
    app.add_option("--dt", dt, "frame time in seconds, e.g. 1/30 or 0.02")->capture_default_str();
    app.add_option("--now", options.now, "UTC start of the fake wall clock (ISO 8601)")
        ->capture_default_str();
    app.add_flag("--quiz", options.quiz, "run the quiz game instead of the park");
    app.add_option("--script", script, "script file, or - for standard input")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception, with exit code 0; other parse errors
        // all become 2, the code used for bad arguments below.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!ParseDt(dt, options.dt)) {
        std::cerr << "--dt: expected a positive number of seconds such as 1/30, got " << dt << "\n";
        return 2;
    }
    engine::StopSignals::Install();
    SimRunner runner(options, std::cout, std::cerr);
    // The script is read as a stream either way, so commands can be piped in; the runner's result
    // becomes the exit code.
    if (script == "-") return runner.Run(std::cin);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "--script: cannot open " << script << "\n";
        return 2;
    }
    return runner.Run(in);
}
