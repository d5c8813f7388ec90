#pragma once
// Removing a file or a folder from the disk for good: no confirmation and
// no Recycle Bin. Links are removed, never entered, and a folder is walked
// by descriptors, so nothing outside the chosen path is deleted or changed.
// The first failure ends a removal with exactly one message, which names the
// path and gives the system's text for the error.

#include <QString>
#include <functional>

namespace app {

using TRemovalMessage = std::function<void(const QString &Text)>;

// What a removal did to the disk.
enum class TRemoval { Done, Partial, NothingRemoved };

// Deletes one file, or a link to a folder found where a file was expected.
// On failure the deletion's error is left for GetLastError.
bool DeleteFileOrFolderLink(const QString &Path);

// Deletes the folder Path with everything in it: entries in listing order,
// each subfolder emptied and removed when the listing reaches it, read-only
// files deleted as they are, links removed as they are; the folder itself
// goes last. Stops at the first failure, once ShowMessage has been told.
TRemoval DeleteTree(const QString &Path, const TRemovalMessage &ShowMessage);

// Removes what the chart shows at Path: a folder with its contents (only
// the link when it is a link to a folder), or a file as it is (a read-only
// file stays and is reported).
TRemoval RemoveElement(const QString &Path, bool IsDirectory, const TRemovalMessage &ShowMessage);

} // namespace app
