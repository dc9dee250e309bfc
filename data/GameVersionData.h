#pragma once
// The build's bundle code, shown by the version label. It ships beside the design data as
// its own data asset, gameversion.json.

#include <string>

struct GameVersionData {
    static constexpr const char* kFileName = "gameversion.json";

    std::string bundleCode;
    std::string buildNumber;  // nothing reads it

    template <class V>
    void Fields(V& v) {
        v("bundleCode", bundleCode);
        v("buildNumber", buildNumber);
    }

    // Reads <folder>/gameversion.json strictly (every field, nothing else). False with
    // *error naming the file and what is wrong; `out` is untouched then.
    static bool Load(const std::string& folder, GameVersionData& out, std::string* error);
};
