#pragma once
// The scan state of one drive slot, shared between the slot's walk and the
// user-interface thread, and what a scan tells the main window.

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace scan {

// A folder being counted recently: an immutable string swapped whole, so a
// reader never sees one half-replaced.
class TScanDirectory {
public:
    QString Load() const;
    void Store(const QString &Directory);
    void Store(std::shared_ptr<const QString> Directory);

private:
    std::atomic<std::shared_ptr<const QString>> FValue;
};

struct TScanProgress {
    double Percent;
    QString Directory;
};

struct TScanState {
    // The volume's used bytes at the start of the latest scan.
    std::atomic<int64_t> FullSize{0};
    // Bytes counted so far; only grows while a walk runs.
    std::atomic<int64_t> DoneSize{0};
    // Entries listed so far, counted per folder listed.
    std::atomic<int64_t> DoneEntries{0};
    TScanDirectory Directory;
    std::atomic<bool> Stop{false};

    // Done over full bytes as a percentage, with the caption; nothing while
    // the full size is 0.
    std::optional<TScanProgress> Progress() const;
};

// What a scan tells the main window; all calls come on the user-interface thread.
class TScanListener {
public:
    virtual ~TScanListener() = default;
    virtual void DiscStartProgress(int DiscIndex) = 0;
    virtual void DiscEndProgress(int DiscIndex) = 0;
};

} // namespace scan
