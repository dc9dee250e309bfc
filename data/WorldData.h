#pragma once
// The park worlds the game can spawn.

#include <string>
#include <vector>

struct WorldData {
    std::vector<std::string> worlds;  // world templates, by name (the scenes resolve them)

    template <class V>
    void Fields(V& v) {
        v("worlds", worlds);
    }
};
