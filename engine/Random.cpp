/*
 * Draws all its numbers from one process-wide state of four words. InitState spreads a seed over
 * the state, NextUInt advances it, and the integer and float helpers are built on NextUInt, so
 * each draw shifts what later calls return. A draw before any InitState seeds with 1.
 */
#include "engine/Random.h"

namespace engine {
namespace {

struct State {
    uint32_t s[4];
};

State& Rng() {
    static State state = [] {
        State st{};
        return st;
    }();
    return state;
}

// k must be from 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

bool g_seeded = false;

}  // namespace

void Random::InitState(uint64_t seed) {
    State& st = Rng();
    uint64_t x = seed;
    // The two calls mix different values of x through a one-to-one function, so a and b differ and
    // the state cannot be all zero, which the generator could never leave.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    st.s[0] = static_cast<uint32_t>(a);
    st.s[1] = static_cast<uint32_t>(a >> 32);
    st.s[2] = static_cast<uint32_t>(b);
    st.s[3] = static_cast<uint32_t>(b >> 32);
    g_seeded = true;
}

uint32_t Random::NextUInt() {
    if (!g_seeded) InitState(1);
    uint32_t* s = Rng().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without a draw, so the sequence does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed an int, up to 2^32 - 1 for the widest range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: no modulo bias.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    // The threshold is below span, so the division is skipped unless low is small. For span 6 the
    // threshold is 4 (2^32 mod 6): a low word of 0 to 3 is drawn again, and the high word then
    // gives 0 to 5 evenly.
    if (low < span) {
        uint32_t threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come up.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
