#pragma once
// Device settings the game reads and sets: frame rate, screen size and the
// resolution it asks for, background running, sleep timeout, the development-build
// flag, network reachability (a setting the sandbox and the sim flip) and the native
// alert dialog (the desktop shows a modal; headless runs record it).

#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

struct NativeAlert {
    std::string title;
    std::string message;
    std::string button;
};

class Device {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The screen as the program reports it, and the resolution the game asks for.
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
    static void SetResolution(int width, int height, bool fullScreen);
    static int requestedWidth();
    static int requestedHeight();
    static bool fullScreen();
    static Event<int, int, bool>& onResolutionRequested();

    static bool runInBackground();
    static void SetRunInBackground(bool on);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static float renderScale();
    static void SetRenderScale(float scale);
    static bool scriptableBatching();
    static void SetScriptableBatching(bool on);

    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static std::string systemLanguage();
    static void SetSystemLanguage(std::string language);

    static void ShowAlert(NativeAlert alert);
    static const std::vector<NativeAlert>& alerts();  // every alert shown so far
    static Event<const NativeAlert&>& onAlert();
};

}  // namespace engine
