#include "ScanState.h"

std::atomic<int64_t> ScanFullSize[MaxDiscSlots];
std::atomic<int64_t> ScanDoneSize[MaxDiscSlots];
TScanDirectory ScanDirectory[MaxDiscSlots];
std::atomic<bool> ScanStop[MaxDiscSlots];

namespace {
TScanListener *listener = nullptr;
}

QString TScanDirectory::Load() const {
    const auto value = FValue.load(std::memory_order_acquire);
    return value ? *value : QString();
}

void TScanDirectory::Store(const QString &Directory) {
    Store(std::make_shared<const QString>(Directory));
}

void TScanDirectory::Store(std::shared_ptr<const QString> Directory) {
    FValue.store(std::move(Directory), std::memory_order_release);
}

void SetScanListener(TScanListener *Listener) { listener = Listener; }

TScanListener *ScanListener() { return listener; }

void UpdateScanProgress(int DiscIndex) {
    if (DiscIndex < 0 || DiscIndex >= MaxDiscSlots) return;
    const int64_t full = ScanFullSize[DiscIndex].load(std::memory_order_relaxed);
    if (full == 0) return;
    const double percent = double(ScanDoneSize[DiscIndex].load(std::memory_order_relaxed)) / double(full) * 100.0;
    if (listener) listener->DiscProgress(DiscIndex, percent, ScanDirectory[DiscIndex].Load());
}
