#pragma once
// What an export needs of each entry beyond what the tree keeps (its space
// on disk, its hard-link identity), gathered while the walk lists it, so
// that writing asks the disk nothing more.

#include "scan/DiscElement.h"
#include "platform/FileSystem.h"
#include "scan/NcduWriter.h"

#include <memory>
#include <mutex>
#include <vector>

namespace scantool {

class TEntryDetails {
public:
    TEntryDetails();
    // From any listing thread, as each element is listed.
    void Add(const scan::TDiscElement &Element, const platform::TSearchRec &Entry);
    // Once the walk has ended, before the first Find.
    void Seal();
    // The details of Element; false when it was never listed.
    bool Find(const scan::TDiscElement &Element, scan::TEntryFacts &Out) const;

private:
    struct TEntry {
        const scan::TDiscElement *Element;
        scan::TEntryFacts Facts;
    };
    using TEntries = std::vector<TEntry>;
    // Each listing thread adds to a list of its own, without a lock.
    TEntries &ThisThreadsEntries();

    const uint64_t FId; // tells this table apart from any earlier one at the same address
    std::mutex FLock;   // guards FPerThread
    std::vector<std::unique_ptr<TEntries>> FPerThread;
    TEntries FEntries;        // every thread's, by element address, once sealed
    mutable size_t FNext = 0; // where Find looks first
};

} // namespace scantool
