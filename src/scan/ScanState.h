#pragma once
// Per-slot scan state shared between a slot's scan worker and the
// user-interface thread, for the nine drive slots, living for the whole run.

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

constexpr int MaxDiscSlots = 9;

// The folder of the file counted last: an immutable string swapped whole,
// so a reader never sees one half-replaced.
class TScanDirectory {
public:
    QString Load() const;
    void Store(const QString &Directory);
    void Store(std::shared_ptr<const QString> Directory);

private:
    std::atomic<std::shared_ptr<const QString>> FValue;
};

extern std::atomic<int64_t> ScanFullSize[MaxDiscSlots];
extern std::atomic<int64_t> ScanDoneSize[MaxDiscSlots];
extern TScanDirectory ScanDirectory[MaxDiscSlots];
extern std::atomic<bool> ScanStop[MaxDiscSlots];

// What a scan tells the main window; all calls come on the user-interface thread.
class TScanListener {
public:
    virtual ~TScanListener() = default;
    virtual void DiscStartProgress(int DiscIndex) = 0;
    virtual void DiscEndProgress(int DiscIndex) = 0;
    virtual void DiscProgress(int DiscIndex, double Percent, const QString &Directory) = 0;
};

void SetScanListener(TScanListener *Listener);
TScanListener *ScanListener();

// Turns the slot's figures into a percentage for DiscProgress; nothing while
// the slot's progress denominator is 0.
void UpdateScanProgress(int DiscIndex);
