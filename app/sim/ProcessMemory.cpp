#include "app/sim/ProcessMemory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator statistics (g++ ships no header for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t ProcessMemory::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

size_t ProcessMemory::PeakResidentBytes() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<size_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

size_t ProcessMemory::LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces malloc; its count leaves out the freed blocks it
    // keeps in quarantine, which would otherwise look like growth.
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

const char* ProcessMemory::HeapSource() {
#if defined(__SANITIZE_ADDRESS__)
    return "asan";
#else
    return "glibc";
#endif
}
