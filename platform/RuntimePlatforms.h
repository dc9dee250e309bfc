#pragma once
// The platform the game runs on, by the names stores and services use for them. Store
// features that exist on some platforms only (restoring purchases on Apple's) ask here.

namespace platform {

enum class RuntimePlatform { IPhonePlayer, OSXPlayer, Android, LinuxPlayer, WindowsPlayer };

class RuntimePlatforms {
public:
    // The build's own platform, unless a test has chosen another.
    static RuntimePlatform Current();
    static void SetCurrent(RuntimePlatform platform);
    static void ResetCurrent();
    static const char* ToString(RuntimePlatform platform);
};

}  // namespace platform
