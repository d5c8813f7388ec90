#pragma once
// Byte counts that stop at the ends of the 64-bit range instead of wrapping:
// sparse files can claim up to 2^63-1 bytes each, and a folder holding two
// of them must read as the largest size, not as a negative one.

#include <atomic>
#include <cstdint>
#include <limits>

namespace scan {

inline int64_t SaturatingAdd(int64_t A, int64_t B) {
    int64_t sum;
    if (!__builtin_add_overflow(A, B, &sum)) return sum;
    return B > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t SaturatingSub(int64_t A, int64_t B) {
    int64_t difference;
    if (!__builtin_sub_overflow(A, B, &difference)) return difference;
    return B < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline void SaturatingAdd(std::atomic<int64_t> &Value, int64_t Delta) {
    int64_t seen = Value.load(std::memory_order_relaxed);
    while (!Value.compare_exchange_weak(seen, SaturatingAdd(seen, Delta), std::memory_order_relaxed)) {
    }
}

// An unsigned volume figure as a signed byte count.
inline int64_t SaturatingFromUnsigned(uint64_t Value) {
    return Value > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(Value);
}

} // namespace scan
