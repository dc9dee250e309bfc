#pragma once
// The build's bundle code, shown by the version label.

#include <string>

struct GameVersionData {
    std::string bundleCode;
    std::string buildNumber;  // nothing reads it

    template <class V>
    void Fields(V& v) {
        v("bundleCode", bundleCode);
        v("buildNumber", buildNumber);
    }
};
