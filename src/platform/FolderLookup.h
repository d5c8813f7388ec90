#pragma once
// The entries of one folder looked up through one open descriptor of it:
// for walks over a whole scanned tree (an export), far cheaper than
// resolving every entry's path from the drive's root.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace platform {

// What the disk says of one entry now.
struct TEntryFacts {
    int64_t AllocatedSize = 0; // its blocks, as du counts them
    uint64_t FileIndex = 0;    // with the volume, what tells a hard link's names apart
    uint32_t NumberOfLinks = 1;
};

class TFolderLookup {
public:
    // A folder of a drive in Windows form ("T:\", "T:\a\b"), opened beneath
    // the drive's root, never through a link or into another file system.
    explicit TFolderLookup(const QString &Folder);
    // Subfolder Name of an open folder, opened beside it in the same way.
    TFolderLookup(const TFolderLookup &Parent, QStringView Name);
    ~TFolderLookup();
    TFolderLookup(const TFolderLookup &) = delete;
    TFolderLookup &operator=(const TFolderLookup &) = delete;

    bool IsOpen() const { return FFd >= 0; }
    // Facts of entry Name (a link itself, never its target); false when it
    // cannot be examined.
    bool Facts(QStringView Name, TEntryFacts &Out) const;
    // Facts of the folder itself.
    bool OwnFacts(TEntryFacts &Out) const;

private:
    int FFd = -1;
};

} // namespace platform
