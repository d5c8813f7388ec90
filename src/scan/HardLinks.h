#pragma once
// The files with more than one name met by one walk, so that their blocks
// count once in the space on disk, as du counts them.

#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace scan {

class THardLinks {
public:
    // True the first time the file (Volume, Index) is met; callable from any thread.
    bool FirstSight(uint64_t Volume, uint64_t Index) {
        std::lock_guard lock(FLock);
        return FSeen.insert(Key{Volume, Index}).second;
    }

private:
    struct Key {
        uint64_t Volume, Index;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &K) const {
            return std::hash<uint64_t>()(K.Index * 0x9E3779B97F4A7C15ull ^ K.Volume);
        }
    };
    std::mutex FLock;
    std::unordered_set<Key, KeyHash> FSeen;
};

} // namespace scan
