#pragma once
// Memory for the elements of one scanned tree: large blocks carved in order,
// freed all at once with the tree. Each thread carves from a block of its
// own, so the threads of a walk never contend for single elements.

#include "DiscElement.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class TElementArena {
public:
    TElementArena();
    ~TElementArena();
    TElementArena(const TElementArena &) = delete;
    TElementArena &operator=(const TElementArena &) = delete;

    // Size bytes aligned for a pointer; callable from any thread.
    void *Allocate(size_t Size);

private:
    void *NewBlock(size_t Size);

    const uint64_t FId; // tells this arena's blocks apart from a freed one's at the same address
    std::mutex FLock;
    std::vector<void *> FBlocks;
};

// A drive's tree: its top-level elements and the arena that holds every
// element of it, including those a folder rescan put in later.
struct TDiscTree {
    TElementArena Arena;
    TDiscElementList Top;
};
