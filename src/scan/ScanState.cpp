/*
 * TScanDirectory swaps a whole shared string, with acquire on load and release on store.
 * TScanState turns its byte counters into a percentage.
 */
#include "scan/ScanState.h"

namespace scan {

QString TScanDirectory::Load() const {
    const auto value = FValue.load(std::memory_order_acquire);
    return value ? *value : QString();
}

void TScanDirectory::Store(const QString &Directory) { Store(std::make_shared<const QString>(Directory)); }

void TScanDirectory::Store(std::shared_ptr<const QString> Directory) {
    FValue.store(std::move(Directory), std::memory_order_release);
}

std::optional<TScanProgress> TScanState::Progress() const {
    const int64_t full = FullSize.load(std::memory_order_relaxed);
    // A full size of 0 means there is no figure yet, and this check also keeps the division below
    // from dividing by zero.
    if (full == 0) return std::nullopt;
    return TScanProgress{double(DoneSize.load(std::memory_order_relaxed)) / double(full) * 100.0, Directory.Load()};
}

} // namespace scan
