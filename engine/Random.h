#pragma once
// The game's one source of randomness: seeded, and the same sequence on every
// machine for the same seed (xoshiro128** with our own range mapping).

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1], both ends included
    static uint32_t NextUInt();
};

}  // namespace engine
