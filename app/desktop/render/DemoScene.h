#pragma once
// A park of the renderer's own, built from the game's layout file without the game:
// every island and ride (built, locked or offered for purchase), plazas and
// walkways, walking and queuing visitors, boats, purchase signs, progress bars,
// queue counters, a floating label, and the demo panels. It shows every model and
// widget kind, and the headless window test draws it.

#include <string>

namespace desktop {

class DemoScene {
public:
    static constexpr const char* kName = "DemoPark";

    // Reads the layout and registers the scene builder. `cameraIsland` >= 0 adds a camera
    // tagged "MainCamera" over that island; otherwise the renderer's default view shows
    // the first island. False with a message when the layout cannot be read.
    static bool Register(const std::string& worldFile, int cameraIsland, std::string* error);
};

}  // namespace desktop
