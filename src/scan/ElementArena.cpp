#include "scan/ElementArena.h"

#include <cstdlib>
#include <new>

namespace scan {

namespace {

// Small enough that the partly used blocks of many threads cost little.
constexpr size_t blockSize = 64 * 1024;

std::atomic<uint64_t> nextArenaId{1};

// Where this thread carves next, and for which arena.
struct Cursor {
    uint64_t ArenaId = 0;
    char *Next = nullptr;
    char *End = nullptr;
};
thread_local Cursor cursor;

} // namespace

TElementArena::TElementArena() : FId(nextArenaId.fetch_add(1, std::memory_order_relaxed)) {}

TElementArena::~TElementArena() {
    for (const TBlock &block : FBlocks) std::free(block.Start);
}

void *TElementArena::NewBlock(size_t Size) {
    void *block = std::malloc(Size);
    if (!block) throw std::bad_alloc();
    std::lock_guard lock(FLock);
    try {
        FBlocks.push_back({static_cast<char *>(block), Size});
    } catch (...) {
        std::free(block);
        throw;
    }
    return block;
}

bool TElementArena::Contains(const void *Memory) const {
    const auto *at = static_cast<const char *>(Memory);
    for (const TBlock &block : FBlocks)
        if (at >= block.Start && at < block.Start + block.Size) return true;
    return false;
}

void *TElementArena::Allocate(size_t Size) {
    Size = (Size + alignof(void *) - 1) & ~(alignof(void *) - 1);
    if (Size > blockSize / 4) return NewBlock(Size); // a huge folder's child array: a block of its own
    Cursor &c = cursor;
    if (c.ArenaId != FId || size_t(c.End - c.Next) < Size) {
        char *block = static_cast<char *>(NewBlock(blockSize));
        c = Cursor{FId, block, block + blockSize};
    }
    void *result = c.Next;
    c.Next += Size;
    return result;
}

} // namespace scan
