#pragma once
// Memory for engine objects (game objects and components). One bump region carved in
// order, so the objects made together (a template's root, its components, its children)
// lie together, apart from the strings and lists they own.
// Blocks are multiples of 64 bytes and start a cache line. A freed block goes on the free
// list of its size and is handed out again for that size only; memory is never returned
// to the system. Blocks above kMaxBlock, or aligned beyond a line, go to the global heap.
// Not locked: objects are made and destroyed on the main thread only, as their id table is.
//
// Object routes its new and delete here, except under the address sanitizer: there every
// object gets its own allocation, so that a use after free is still reported.

#include <cstddef>
#include <vector>

// 1 when Object uses the arena. gcc names the address sanitizer with a macro, clang with
// a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define ISLE_OBJECTS_FROM_ARENA 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLE_OBJECTS_FROM_ARENA 0
#endif
#endif
#ifndef ISLE_OBJECTS_FROM_ARENA
#define ISLE_OBJECTS_FROM_ARENA 1
#endif

namespace engine {

class ObjectArena {
public:
    static constexpr size_t kLine = 64;
    static constexpr size_t kMaxBlock = 16 * 1024;
    static constexpr size_t kChunk = 2 * 1024 * 1024;

    ObjectArena() = default;
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;
    ~ObjectArena();

    // Throws std::bad_alloc when the system has no memory left.
    void* Allocate(size_t size, size_t align = alignof(std::max_align_t));
    // `size` and `align` as given to Allocate.
    void Free(void* p, size_t size, size_t align = alignof(std::max_align_t)) noexcept;

    // The arena of the process (never destroyed: objects may outlive every static).
    static ObjectArena& Shared();

private:
    static size_t Class(size_t size) { return (size + kLine - 1) / kLine; }
    static bool Fits(size_t size, size_t align) { return size <= kMaxBlock && align <= kLine; }

    struct FreeBlock {
        FreeBlock* next;
    };
    std::vector<FreeBlock*> free_ = std::vector<FreeBlock*>(kMaxBlock / kLine + 1, nullptr);
    std::vector<void*> chunks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace engine
