// isleopolis-soak: the game headless for days of game time with a scripted player,
// checking the park's promises every simulated minute; prints a summary.

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/sim/Soak.h"

// Binds the command line to the fields of a SoakOptions, whose own defaults show up in the help
// text, then builds one Soak from it, runs it and prints its summary whatever the outcome. The
// process returns what Run returned. A command line that does not parse ends with 2 before any
// game is started, and a request for help ends with 0.
int main(int argc, char** argv) {
    CLI::App app{"isleopolis-soak: plays a full park for days of game time and checks it stays sound"};
    SoakOptions options;
    // The options hold seconds but the command line speaks of minutes, so this copy is bound
    // instead of the field and written back after parsing: --warmup 90 becomes 5400 s.
    double warmupMinutes = options.bounds.warmupSeconds / 60;
    bool noRss = !options.bounds.checkRss;
    app.add_option("--days", options.days, "game time to play, in days")
        ->capture_default_str()
        ->check(CLI::Range(0.01, 60.0));
    app.add_option("--dt", options.dt, "frame time in seconds")
        ->capture_default_str()
        ->check(CLI::Range(0.005, 1.0));
    app.add_option("--seed", options.seed, "random seed")->capture_default_str();
    app.add_option("--data", options.dataFolder, "design data folder")->capture_default_str();
    app.add_option("--world", options.worldFolder, "park layout folder")->capture_default_str();
    app.add_option("--save-dir", options.saveFolder,
                   "save folder (default: a new temporary folder, removed after)");
    app.add_option("--now", options.now, "UTC start of the fake wall clock (ISO 8601)")
        ->capture_default_str();
    app.add_option("--build-level", options.buildLevel,
                   "level every card of the full park is upgraded to first")
        ->capture_default_str()
        ->check(CLI::Range(1, 30));
    app.add_option("--warmup", warmupMinutes, "minutes of game time before the baseline hour of the gauges")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 24 * 60.0));
    double awayMinutes = options.awaySeconds / 60;
    app.add_option("--away", awayMinutes, "minutes of wall-clock time each time away and each restart skips")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 60 * 24 * 60.0));
    app.add_option("--prestige-every", options.prestigeEvery,
                   "seconds between prestiges, from 18 h in; 0: never")
        ->capture_default_str();
    // The name after the exclamation mark is the negated form: --rss-check sets noRss to false,
    // which turns the check on even where the default has it off.
    app.add_flag("--no-rss-check,!--rss-check", noRss,
                 "report the resident set but do not hold it to its bound (the default under the sanitizer)");
    app.add_flag("--progress", options.progress, "one line per game hour on standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // The copies reach the options only here, so this has to stay after the parse and before the
    // Soak is built.
    options.bounds.warmupSeconds = warmupMinutes * 60;
    options.awaySeconds = awayMinutes * 60;
    options.bounds.checkRss = !noRss;
    Soak soak(options, std::cout, std::cerr);
    int code = soak.Run();
    soak.PrintSummary(std::cout);
    return code;
}
