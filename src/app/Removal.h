#pragma once
// Removing a file or a folder from the disk for good: no confirmation and
// no Recycle Bin. Links to folders are removed, never entered, so nothing
// outside the chosen path is touched. The first failure ends a removal
// with exactly one message, which names the path and gives the system's
// text for the error.

#include <QString>
#include <functional>

using TRemovalMessage = std::function<void(const QString &Text)>;

// Deletes one file, or a link to a folder found where a file was expected.
// On failure the deletion's error is left for GetLastError.
bool DeleteFileOrFolderLink(const QString &Path);

// Deletes the folder Path with everything in it: entries in listing order,
// each subfolder emptied and removed when the listing reaches it, files
// made writable first, links to folders removed as they are; the folder
// itself goes last. False after the first failure, once ShowMessage has
// been told about it.
bool DeleteTree(const QString &Path, const TRemovalMessage &ShowMessage);

// Removes what the chart shows at Path: a folder with its contents (only
// the link when it is a link to a folder), or a file as it is (a read-only
// file stays and is reported).
bool RemoveElement(const QString &Path, bool IsDirectory, const TRemovalMessage &ShowMessage);
