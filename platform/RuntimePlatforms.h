#pragma once
// The platform the game runs on, by the names stores and services use for them. Store
// features that exist on some platforms only (restoring purchases on Apple's) ask here.

#include <array>
#include <string_view>

namespace platform {

enum class RuntimePlatform { IPhonePlayer, OSXPlayer, Android, LinuxPlayer, WindowsPlayer };
constexpr std::array<std::string_view, 5> EnumNames(RuntimePlatform) {
    return {"IPhonePlayer", "OSXPlayer", "Android", "LinuxPlayer", "WindowsPlayer"};
}

class RuntimePlatforms {
public:
    // The build's own platform, unless a test has chosen another.
    static RuntimePlatform Current();
    static void SetCurrent(RuntimePlatform platform);
    static void ResetCurrent();
    static const char* ToString(RuntimePlatform platform);
};

}  // namespace platform
