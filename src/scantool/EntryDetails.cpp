#include "scantool/EntryDetails.h"

#include <algorithm>

#include <sys/stat.h>

void TEntryDetails::Add(const TDiscElement &Element, const platform::TSearchRec &Entry) {
    const uint32_t mode = Entry.UnixMode;
    const bool folder = S_ISDIR(mode);
    // A folder listed but not entered whose entry is no link is a mount point.
    const TEntry e{&Element,
                   {Entry.AllocatedSize, Entry.FileIndex, Entry.NumberOfLinks, mode && !folder && !S_ISREG(mode),
                    folder && (Entry.Attr & platform::faReparsePoint)}};
    std::lock_guard g(FLock);
    FEntries.push_back(e);
}

void TEntryDetails::Seal() {
    std::sort(FEntries.begin(), FEntries.end(), [](const TEntry &a, const TEntry &b) { return a.Element < b.Element; });
}

bool TEntryDetails::Find(const TDiscElement &Element, TEntryFacts &Out) const {
    const auto it = std::lower_bound(FEntries.begin(), FEntries.end(), &Element,
                                     [](const TEntry &e, const TDiscElement *key) { return e.Element < key; });
    if (it == FEntries.end() || it->Element != &Element) return false;
    Out = it->Facts;
    return true;
}
