#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectArena.h"
#include "engine/Prefab.h"

using engine::ObjectArena;

namespace {

uintptr_t Addr(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

}  // namespace

TEST(ObjectArenaTest, BlocksStartALineAndFollowOneAnotherInOrder) {
    ObjectArena arena;
    // Sizes of a game object, a visitor, a small component, one byte.
    const size_t sizes[] = {300, 1500, 72, 1, 64};
    std::vector<void*> blocks;
    for (size_t s : sizes) {
        void* p = arena.Allocate(s);
        EXPECT_EQ(Addr(p) % ObjectArena::kLine, 0u) << s;
        std::memset(p, 0xAB, s);  // the whole block is usable
        blocks.push_back(p);
    }
    for (size_t i = 1; i < blocks.size(); ++i) {
        const size_t rounded =
            (sizes[i - 1] + ObjectArena::kLine - 1) / ObjectArena::kLine * ObjectArena::kLine;
        EXPECT_EQ(Addr(blocks[i]), Addr(blocks[i - 1]) + rounded) << i;
    }
    for (size_t i = 0; i < blocks.size(); ++i) arena.Free(blocks[i], sizes[i]);
}

TEST(ObjectArenaTest, AFreedBlockIsHandedOutAgainForItsOwnSizeOnly) {
    ObjectArena arena;
    void* a = arena.Allocate(200);
    void* b = arena.Allocate(200);
    arena.Free(a, 200);
    void* other = arena.Allocate(500);  // another size: fresh memory
    EXPECT_NE(other, a);
    void* same = arena.Allocate(193);  // rounds to the same 256-byte class
    EXPECT_EQ(same, a);
    void* fresh = arena.Allocate(200);  // the free list is empty again
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    for (void* p : {b, same, fresh}) arena.Free(p, 200);
    arena.Free(other, 500);
}

TEST(ObjectArenaTest, ManyBlocksSpanChunksWithoutOverlap) {
    ObjectArena arena;
    const size_t size = 3000;
    const size_t count = 3 * ObjectArena::kChunk / size;
    std::vector<char*> blocks;
    for (size_t i = 0; i < count; ++i) {
        auto* p = static_cast<char*>(arena.Allocate(size));
        std::memset(p, static_cast<int>(i & 0xFF), size);
        blocks.push_back(p);
    }
    for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(blocks[i][0]), i & 0xFF) << i;
        ASSERT_EQ(static_cast<unsigned char>(blocks[i][size - 1]), i & 0xFF) << i;
    }
    for (char* p : blocks) arena.Free(p, size);
}

TEST(ObjectArenaTest, LargeOrOverAlignedBlocksComeFromTheHeap) {
    ObjectArena arena;
    void* big = arena.Allocate(ObjectArena::kMaxBlock + 1);
    void* aligned = arena.Allocate(100, 256);
    EXPECT_EQ(Addr(aligned) % 256, 0u);
    std::memset(big, 1, ObjectArena::kMaxBlock + 1);
    arena.Free(big, ObjectArena::kMaxBlock + 1);
    arena.Free(aligned, 100, 256);
    // Neither went on a free list: a block of the arena's own is fresh memory.
    void* small = arena.Allocate(100);
    EXPECT_NE(small, aligned);
    arena.Free(small, 100);
}

// What the arena is for: the objects of one copy of a template lie together, and each
// transform's pose (56 bytes from the local position on) starts a cache line.
TEST(ObjectArenaTest, AGameObjectsPoseStartsALineAndItsChildrenFollowIt) {
#if !ISLE_OBJECTS_FROM_ARENA
    GTEST_SKIP() << "objects have allocations of their own under the address sanitizer";
#else
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject::Create("Model", &root->transform());
    engine::GameObject::Create("A name too long to be kept in place", &root->transform());
    engine::GameObject* copy = engine::Instantiate(*root);
    std::vector<engine::GameObject*> all{root, copy};
    for (engine::GameObject* go : {root, copy})
        for (engine::Transform* c : go->transform().children()) all.push_back(c->gameObject());
    for (engine::GameObject* go : all) {
        SCOPED_TRACE(go->name());
        EXPECT_EQ(Addr(&go->transform().localPosition()) % ObjectArena::kLine, 0u);
    }
    // The copy's children a few blocks after it, not somewhere across the heap.
    for (engine::Transform* c : copy->transform().children()) {
        EXPECT_GT(Addr(c), Addr(copy));
        EXPECT_LT(Addr(c) - Addr(copy), 4096u);
    }
#endif
}
