#pragma once
// What the disk says of a folder itself, through a descriptor opened beneath
// its drive's root (the root folder of an export, which no listing shows).

#include <QString>
#include <cstdint>

namespace platform {

struct TEntryFacts {
    int64_t AllocatedSize = 0; // its blocks, as du counts them
    uint64_t FileIndex = 0;    // with the volume, what tells a hard link's names apart
    uint32_t NumberOfLinks = 1;
};

// Facts of a folder of a drive in Windows form ("T:", "T:"), opened
// never through a link or into another file system; false when it cannot
// be examined.
bool FolderFacts(const QString &Folder, TEntryFacts &Out);

} // namespace platform
