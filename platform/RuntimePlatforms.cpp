#include "platform/RuntimePlatforms.h"

#include <optional>

namespace platform {
namespace {

std::optional<RuntimePlatform> chosen;

constexpr RuntimePlatform kBuildPlatform =
#if defined(__APPLE__)
    RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    RuntimePlatform::WindowsPlayer;
#elif defined(__ANDROID__)
    RuntimePlatform::Android;
#else
    RuntimePlatform::LinuxPlayer;
#endif

}  // namespace

RuntimePlatform RuntimePlatforms::Current() {
    return chosen.value_or(kBuildPlatform);
}

void RuntimePlatforms::SetCurrent(RuntimePlatform platform) {
    chosen = platform;
}

void RuntimePlatforms::ResetCurrent() {
    chosen.reset();
}

const char* RuntimePlatforms::ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
    }
    return "Unknown";
}

}  // namespace platform
