#pragma once
// The desktop program's command line.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
    // A left click the window makes by itself before the given frame (for scripted screenshots).
    struct Click {
        int x = 0;  // pixels from the left
        int y = 0;  // pixels from the top, as in the screenshot
        int frame = 0;
    };

    enum class Program { game, demo };

    int frames = 0;          // render this many frames, then exit (0: run until closed)
    std::string screenshot;  // PNG written after the last frame (or when the window closes)
    std::string saveDir;     // persistent data folder for this run
    std::optional<uint64_t> seed;
    int width = 0;  // --windowed WxH; 0 starts at 90 % of the screen
    int height = 0;
    bool stats = false;      // print frame-time percentiles at the end
    bool passTimes = false;  // with stats: time each pass of the 3D scene (waiting for each)
    std::string dataFolder;
    std::string worldFolder;
    int island = -1;     // demo: look at this island through a camera of the scene
    bool alert = false;  // demo: show a native alert at the start
    std::vector<Click> clicks;
    std::string script;  // the sim's script language, played through the window ("-": stdin)
    std::string now;     // the start time of a scripted run (ISO 8601 UTC)
    bool quiz = false;   // the quiz game instead of the park

    // -1 to go on; otherwise the exit code: 0 after --help, 2 for a bad command line
    // (the message and the usage go to `err`).
    static int Parse(int argc, const char* const* argv, Program program, DesktopOptions& options,
                     std::ostream& out, std::ostream& err);
    // "1280x720": both sides between 64 and 16384.
    static bool ParseSize(const std::string& text, int& width, int& height);
    // "640,360@120": x and y in pixels, then the frame (from 1).
    static bool ParseClick(const std::string& text, Click& click);
};

}  // namespace desktop
