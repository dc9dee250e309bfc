/*
 * Reads the version file into a local record and hands it over only once it has passed each check:
 * present, readable, strictly parsed, with the expected fields and a bundle code.
 */
#include "data/GameVersionData.h"

#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Record.h"

bool GameVersionData::Load(const std::string& folder, GameVersionData& out, std::string* error) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    auto fail = [&](const std::string& problem) {
        if (error) *error = std::string(kFileName) + ": " + problem;
        return false;
    };
    std::error_code ec;
    // Tested apart from the read so that a missing file gets a message with the full path.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return fail("the file is missing (looked for " + path + ")");
    std::string text, reason;
    if (!engine::AtomicFile::Read(path, text, &reason)) return fail(reason);
    nlohmann::ordered_json json;
    if (!engine::RecordJson::ParseStrict(text, json, &reason)) return fail(reason);
    GameVersionData read;
    if (!engine::RecordJson::ReadStrict(read, json, &reason)) return fail(reason);
    if (read.bundleCode.empty()) return fail("/bundleCode: the bundle code is required");
    out = std::move(read);
    return true;
}
