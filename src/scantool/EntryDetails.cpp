#include "scantool/EntryDetails.h"

#include <algorithm>

void TEntryDetails::Add(const TDiscElement &Element, const platform::TSearchRec &Entry) {
    const TEntry e{&Element, {Entry.AllocatedSize, Entry.FileIndex, Entry.NumberOfLinks}};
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
