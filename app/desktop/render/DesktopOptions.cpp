/*
 * Fills a DesktopOptions from the command line through CLI11, with one set of options for the game
 * and another for the demo. CLI11 writes most values straight into the caller's struct, while
 * window size, clicks and seed pass through locals first, as they need a further check or a test
 * for presence. ParseSize and ParseClick make those checks and touch their outputs only on
 * success. Since fields may be filled before a later argument is refused, the struct is meant for
 * use only when Parse returns -1.
 */
#include "app/desktop/render/DesktopOptions.h"

#include <charconv>
#include <ostream>

#include <CLI/CLI.hpp>

namespace desktop {

// Cuts at the first x of either case and asks from_chars to consume each side to its end.
// "1280x720" gives 1280 and 720; "1280x720x2", "+1280x720" and "1280 x720" all fail, because
// something is left over or a digit is missing at the start.
bool DesktopOptions::ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto number = [](std::string_view s, int& out) {
        if (s.empty()) return false;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out >= 64 && out <= 16384;
    };
    int w = 0, h = 0;
    std::string_view all(text);
    if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool DesktopOptions::ParseClick(const std::string& text, Click& click) {
    size_t comma = text.find(','), at = text.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    auto number = [](std::string_view s, int& out, int min) {
        if (s.empty()) return false;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= 1000000;
    };
    std::string_view all(text);
    Click c;
    // For "640,360@120" the comma is at 3 and the @ at 7, so y is the three characters from 4. The
    // frame starts at 1 because the window loops compare it with the number of finished frames
    // plus one.
    if (!number(all.substr(0, comma), c.x, 0) || !number(all.substr(comma + 1, at - comma - 1), c.y, 0) ||
        !number(all.substr(at + 1), c.frame, 1)) {
        return false;
    }
    click = c;
    return true;
}

int DesktopOptions::Parse(int argc, const char* const* argv, Program program, DesktopOptions& options,
                          std::ostream& out, std::ostream& err) {
    const bool demo = program == Program::demo;
    CLI::App app{demo ? "Every model and widget of the renderer on a park of its own"
                      : "Isleopolis, the idle theme-park game, in a window",
                 demo ? "isleopolis-demo" : "isleopolis"};
    std::string windowed;
    uint64_t seed = 0;
    app.add_option("--frames", options.frames, "render this many frames, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "write the last frame to this PNG file");
    app.add_option("--windowed", windowed,
                   "window size in pixels, e.g. 1280x720 (default: 90 % of the screen)");
    app.add_flag("--stats", options.stats,
                 "print frame times of the logic step, scene and panels at the end (from the first frame the "
                 "park is seen, not under the loading screen) and the start-up time");
    app.add_flag("--pass-times", options.passTimes,
                 "with --stats: also time each pass of the 3D scene; each pass is waited for, so the "
                 "frame is slower");
    auto* seedOption = app.add_option("--seed", seed, "random seed");
    std::vector<std::string> clicks;
    app.add_option("--click", clicks,
                   "click at X,Y (pixels from the top left) before frame N: X,Y@N; repeatable");
    if (demo) {
        app.add_option("--island", options.island, "look at this island (0-3) through the scene's own camera")
            ->check(CLI::Range(0, 3));
        app.add_flag("--alert", options.alert, "show a native alert at the start");
    } else {
        app.add_option("--save-dir", options.saveDir,
                       "persistent data folder (default: the XDG data folder)");
        // capture_default_str shows the value the field holds at this moment, so the caller has to
        // set the default folders before calling Parse.
        app.add_option("--data", options.dataFolder, "design data folder")->capture_default_str();
        app.add_option("--world", options.worldFolder, "park layout folder")->capture_default_str();
        app.add_option("--script", options.script,
                       "play this script of the sim's commands (or - for standard input), the player's "
                       "actions as mouse clicks in the window, printing what the sim prints; the run ends "
                       "after it");
        app.add_flag("--quiz", options.quiz, "play the quiz game instead of the park");
        app.add_option("--now", options.now,
                       "with --script: the start time, ISO 8601 UTC (a clock of its own)");
    }
    try {
        app.parse(argc, argv);
        // These checks can only run after parse has filled the locals. They throw a CLI11 error so
        // that a bad size or click ends in the same handler, and with the same exit code, as an
        // unknown option.
        if (!windowed.empty() && !ParseSize(windowed, options.width, options.height)) {
            throw CLI::ValidationError("--windowed",
                                       "expected WIDTHxHEIGHT between 64 and 16384, got " + windowed);
        }
        for (const std::string& text : clicks) {
            Click click;
            if (!ParseClick(text, click))
                throw CLI::ValidationError("--click", "expected X,Y@FRAME, got " + text);
            options.clicks.push_back(click);
        }
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stay first or --help would be
        // reported as an error with code 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << app.get_name() << ": " << e.what() << "\n\n" << app.help();
        return 2;
    }
    // The count tells "--seed 0" from no --seed at all; the value alone could not.
    if (seedOption->count() > 0) options.seed = seed;
    return -1;
}

}  // namespace desktop
