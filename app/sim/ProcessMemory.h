#pragma once
// What this process holds in memory now: its resident set (what the system counts) and its
// live heap (what the allocator has handed out and not had back, without the sanitizer's
// quarantine or the allocator's cached free pages), for the soak's memory watch.

#include <cstddef>

class ProcessMemory {
public:
    // Resident set size in bytes, from /proc/self/statm; 0 when it cannot be read.
    static size_t ResidentBytes();
    // The most the resident set has been since the process started (the kernel's high-water
    // mark, so it includes peaks between two samples); 0 when it cannot be read.
    static size_t PeakResidentBytes();
    // Bytes of heap in use by the program.
    static size_t LiveHeapBytes();
    // Which allocator count LiveHeapBytes reads ("asan" or "glibc").
    static const char* HeapSource();
};
