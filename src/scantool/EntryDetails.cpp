#include "scantool/EntryDetails.h"

#include <algorithm>
#include <atomic>

#include <sys/stat.h>

using namespace scan;

namespace scantool {

void TEntryDetails::Add(const TDiscElement &Element, const platform::TSearchRec &Entry) {
    const uint32_t mode = Entry.UnixMode;
    const bool folder = S_ISDIR(mode);
    // A folder listed but not entered whose entry is no link is a mount point.
    const TEntry e{&Element,
                   {Entry.AllocatedSize, Entry.FileIndex, Entry.NumberOfLinks, mode && !folder && !S_ISREG(mode),
                    folder && (Entry.Attr & platform::faReparsePoint)}};
    ThisThreadsEntries().push_back(e);
}

TEntryDetails::TEntryDetails()
    : FId([] {
          static std::atomic<uint64_t> tables{0};
          return ++tables;
      }()) {}

TEntryDetails::TEntries &TEntryDetails::ThisThreadsEntries() {
    thread_local uint64_t table = 0;
    thread_local TEntries *entries = nullptr;
    if (table != FId) {
        std::lock_guard g(FLock);
        FPerThread.push_back(std::make_unique<TEntries>());
        entries = FPerThread.back().get();
        table = FId;
    }
    return *entries;
}

void TEntryDetails::Seal() {
    size_t total = 0;
    for (const auto &list : FPerThread) total += list->size();
    FEntries.reserve(total);
    for (auto &list : FPerThread) {
        FEntries.insert(FEntries.end(), list->begin(), list->end());
        list.reset(); // each list goes as soon as it is copied
    }
    FPerThread.clear();
    std::sort(FEntries.begin(), FEntries.end(), [](const TEntry &a, const TEntry &b) { return a.Element < b.Element; });
}

bool TEntryDetails::Find(const TDiscElement &Element, TEntryFacts &Out) const {
    // A folder's entries lie side by side in the arena, in the order the
    // export asks for them: try the entry after the last one found first.
    auto it = FEntries.begin() + std::ptrdiff_t(FNext);
    if (it == FEntries.end() || it->Element != &Element)
        it = std::lower_bound(FEntries.begin(), FEntries.end(), &Element,
                              [](const TEntry &e, const TDiscElement *key) { return e.Element < key; });
    FNext = size_t(it - FEntries.begin()) + 1;
    if (it == FEntries.end() || it->Element != &Element) return false;
    Out = it->Facts;
    return true;
}

} // namespace scantool
