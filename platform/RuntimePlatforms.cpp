/*
 * Answers which platform the program runs as: the one fixed at build time, unless another has been
 * set and not yet reset.
 */
#include "platform/RuntimePlatforms.h"

#include <optional>

#include "engine/Record.h"

namespace platform {
namespace {

std::optional<RuntimePlatform> chosen;

// Targets matching none of the tests count as Linux.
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
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(platform);
    // An empty view may hold a null pointer, so its data must not be returned as a string.
    return name.empty() ? "Unknown" : name.data();
}

}  // namespace platform
