#pragma once
// Memory for the elements of one scanned tree: large blocks carved in order,
// freed all at once with the tree. Each thread carves from a block of its
// own, so the threads of a walk never contend for single elements.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace scan {

class TElementArena {
public:
    TElementArena();
    ~TElementArena();
    TElementArena(const TElementArena &) = delete;
    TElementArena &operator=(const TElementArena &) = delete;

    // Size bytes aligned for a pointer; callable from any thread.
    void *Allocate(size_t Size);
    // Whether Memory lies in one of this arena's blocks (no walk may be
    // allocating meanwhile).
    bool Contains(const void *Memory) const;

private:
    void *NewBlock(size_t Size);

    const uint64_t FId; // tells this arena's blocks apart from a freed one's at the same address
    std::mutex FLock;
    struct TBlock {
        char *Start;
        size_t Size;
    };
    std::vector<TBlock> FBlocks;
};

} // namespace scan
