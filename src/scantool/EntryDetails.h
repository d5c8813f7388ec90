#pragma once
// What an export needs of each entry beyond what the tree keeps (its space
// on disk, its hard-link identity), gathered while the walk lists it, so
// that writing asks the disk nothing more.

#include "scan/DiscElement.h"
#include "platform/FileSystem.h"
#include "scan/NcduWriter.h"

#include <mutex>
#include <vector>

class TEntryDetails {
public:
    // From any listing thread, as each element is listed.
    void Add(const TDiscElement &Element, const platform::TSearchRec &Entry);
    // Once the walk has ended, before the first Find.
    void Seal();
    // The details of Element; false when it was never listed.
    bool Find(const TDiscElement &Element, TEntryFacts &Out) const;

private:
    struct TEntry {
        const TDiscElement *Element;
        TEntryFacts Facts;
    };
    std::mutex FLock;
    std::vector<TEntry> FEntries; // by element address once sealed
};
