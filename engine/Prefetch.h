#pragma once
// Prefetch(p): starts loading the cache line at p, for a loop that reads it shortly.
// It never faults and reads nothing for the program, so a stale address is harmless.
// g++ 12 drops __builtin_prefetch behind some early returns, so on x86 it is an
// instruction the optimiser must keep.

namespace engine {

inline void Prefetch(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

}  // namespace engine
