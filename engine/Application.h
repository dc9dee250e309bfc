#pragma once
// The application's own state as the game sees it: paused (sent to the background)
// and focus, with the messages every component receives, and a quit request the
// programs act on.

#include <string>

namespace engine {

class Application {
public:
    // Each sends OnApplicationPause/OnApplicationFocus to every component on an active
    // object of the running engine, but only when the state actually changes.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool isPaused();
    static bool isFocused();

    // Sends OnApplicationQuit and raises the request; the program ends its loop.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static std::string version();

    // Back to a fresh process's state (running, focused, no quit asked), telling no one.
    static void ResetState();
};

}  // namespace engine
