/*
 * Deletes files and folders and reports the first failure through the caller's message callback.
 * RemoveElement picks the route: files go to DeleteFileOrFolderLink, and folders carrying the
 * reparse-point attribute are removed as a single directory. Every other folder goes to
 * DeleteTree, which hands the walk to RemoveFolderTree and maps its outcome to Done, Partial or
 * NothingRemoved.
 */
#include "app/Removal.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/TreeRemoval.h"

namespace app {

using namespace platform;

namespace {

// Both bits must be set; a plain folder or a plain reparse point alone does not match.
constexpr uint32_t folderLink = faReparsePoint | faDirectory;

void reportFile(const TRemovalMessage &ShowMessage, const QString &Path, uint32_t Error) {
    ShowMessage(QStringLiteral("Error Remove File\r") + Path + u'\r' + SysErrorMessage(Error));
}

void reportFolder(const TRemovalMessage &ShowMessage, const QString &Path, uint32_t Error) {
    ShowMessage(QStringLiteral("Error Remove Directory") + u'\r' + Path + u'\r' + SysErrorMessage(Error));
}

} // namespace

bool DeleteFileOrFolderLink(const QString &Path) {
    if (DeleteFile(Path)) return true;
    // The deletion's error is saved before GetFileAttributes runs and restored on failure, so the
    // caller's GetLastError sees why DeleteFile failed, not the attribute query.
    const uint32_t error = GetLastError();
    const uint32_t attr = GetFileAttributes(Path);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & folderLink) == folderLink) return RemoveDirectory(Path);
    SetLastError(error);
    return false;
}

TRemoval DeleteTree(const QString &Path, const TRemovalMessage &ShowMessage) {
    TTreeRemoval result;
    if (RemoveFolderTree(Path, result)) return TRemoval::Done;
    if (result.FailedIsFolder)
        reportFolder(ShowMessage, result.FailedPath, result.Error);
    else
        reportFile(ShowMessage, result.FailedPath, result.Error);
    // The result is Partial when RemoveFolderTree counted at least one removed entry before it
    // stopped.
    return result.Removed > 0 ? TRemoval::Partial : TRemoval::NothingRemoved;
}

TRemoval RemoveElement(const QString &Path, bool IsDirectory, const TRemovalMessage &ShowMessage) {
    if (!IsDirectory) {
        if (DeleteFileOrFolderLink(Path)) return TRemoval::Done;
        reportFile(ShowMessage, Path, GetLastError());
        return TRemoval::NothingRemoved;
    }
    const uint32_t attr = GetFileAttributes(Path);
    // Unreadable attributes also lead to DeleteTree, which then reports its own failure.
    if (attr == INVALID_FILE_ATTRIBUTES || !(attr & faReparsePoint)) return DeleteTree(Path, ShowMessage);
    if (RemoveDirectory(Path)) return TRemoval::Done;
    reportFolder(ShowMessage, Path, GetLastError());
    return TRemoval::NothingRemoved;
}

} // namespace app
