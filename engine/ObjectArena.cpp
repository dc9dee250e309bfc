#include "engine/ObjectArena.h"

#include <cstdlib>
#include <new>

namespace engine {

ObjectArena::~ObjectArena() {
    for (void* c : chunks_) std::free(c);
}

void* ObjectArena::Allocate(size_t size, size_t align) {
    if (!Fits(size, align)) return ::operator new (size, std::align_val_t{align});
    const size_t cls = Class(size == 0 ? 1 : size);
    if (FreeBlock* b = free_[cls]) {
        free_[cls] = b->next;
        return b;
    }
    const size_t bytes = cls * kLine;
    if (static_cast<size_t>(end_ - next_) < bytes) {
        // The rest of the old chunk is left unused: at most one block's worth.
        void* chunk = std::aligned_alloc(kChunk, kChunk);
        if (!chunk) throw std::bad_alloc();
        // No huge-page hint: where the system has little free memory, every huge page faulted
        // in stalls on the kernel compacting memory for it (a 60,000-visitor park launched in
        // 0.6-1.5 s instead of 0.3 s), and the frames ran no faster with them.
        chunks_.push_back(chunk);
        next_ = static_cast<char*>(chunk);
        end_ = next_ + kChunk;
    }
    void* p = next_;
    next_ += bytes;
    return p;
}

void ObjectArena::Free(void* p, size_t size, size_t align) noexcept {
    if (!p) return;
    if (!Fits(size, align)) {
        // The unsized form: clang leaves sized deallocation off unless asked for it.
        ::operator delete (p, std::align_val_t{align});
        return;
    }
    const size_t cls = Class(size == 0 ? 1 : size);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free_[cls];
    free_[cls] = b;
}

ObjectArena& ObjectArena::Shared() {
    static ObjectArena* arena = new ObjectArena();
    return *arena;
}

}  // namespace engine
