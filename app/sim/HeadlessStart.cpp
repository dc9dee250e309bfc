/*
 * Puts the engine's process-wide services into a known state before a game is launched, in one
 * call that stops at the first failure. The settings made before a failure stay in place, and the
 * clock and random stream are set only once the start time has been read.
 */
#include "app/sim/HeadlessStart.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/PersistentData.h"
#include "engine/Random.h"
#include "platform/SandboxAds.h"

namespace HeadlessStart {

bool Prepare(const std::string& prefix, const std::string& saveFolder, const std::string& now, uint64_t seed,
             std::string& madeFolder, std::string& error) {
    engine::Debug::SetConsoleOutput(false);
    engine::Debug::SetLogEnabled(true);
    engine::Device::SetDevelopmentBuild(true);
    std::string folder = saveFolder;
    if (folder.empty()) {
        // mkdtemp overwrites the six X characters in place, so after it succeeds pattern holds the
        // real folder's path.
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            error = "cannot make a temporary save folder from " + pattern;
            return false;
        }
        folder = madeFolder = pattern;
    }
    engine::PersistentData::SetFolder(folder);
    engine::DateTime start;
    // When the time is refused, a temporary folder made above already exists and madeFolder names
    // it.
    if (!engine::DateTime::TryParseIso8601(now, start)) {
        error = "not an ISO 8601 UTC time: " + now;
        return false;
    }
    engine::Clock::UseFake(start);
    engine::Random::InitState(seed);
    // Every video plays to its end and rewards; the ad manager pays only for more than 5 s watched.
    platform::SandboxAds::ResetSettings();
    platform::SandboxAds::SetVideoLength(8);
    return true;
}

}  // namespace HeadlessStart
