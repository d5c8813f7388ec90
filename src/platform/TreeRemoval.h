#pragma once
// Removing a folder with everything in it, the way careful deleting tools
// do: the walk holds the descriptor of the folder it lists, and every entry
// is examined, opened and removed relative to it. A subfolder is entered
// only when the folder opened is the very entry just examined (same device
// and inode), so a folder swapped or exchanged while the removal runs is
// never entered by name again. Links are removed, never followed; another
// file system's mount point is never entered. Nothing is changed but the
// deletions: read-only files inside the folder go without a mode change.

#include <QString>
#include <cstdint>

namespace platform {

struct TTreeRemoval {
    // At the first failure: the entry that stayed (Windows form; the folder
    // as given when it is the folder itself), whether it is a folder (or a
    // link to one), and the error.
    QString FailedPath;
    bool FailedIsFolder = false;
    uint32_t Error = 0;
    // Entries deleted, so a caller knows whether the disk changed.
    uint64_t Removed = 0;
};

// Removes Folder ("T:\a\b", with or without its closing backslash) with its
// contents; a link to a folder given as Folder goes alone. Entries go in
// listing order, each subfolder emptied and removed when the listing
// reaches it, the folder itself last. False at the first failure, which
// ends the removal. The drive's root is opened afresh from its path.
bool RemoveFolderTree(const QString &Folder, TTreeRemoval &Result);

} // namespace platform
