#include "Removal.h"

#include <Errors.h>
#include <FileSystem.h>

using namespace platform;

namespace {

constexpr uint32_t folderLink = faReparsePoint | faDirectory;

void reportFile(const TRemovalMessage &ShowMessage, const QString &Path, uint32_t Error) {
    ShowMessage(QStringLiteral("Error Remove File\r") + Path + u'\r' + SysErrorMessage(Error));
}

void reportFolder(const TRemovalMessage &ShowMessage, const QString &Path, uint32_t Error) {
    ShowMessage(QStringLiteral("Error Remove Directory") + u'\r' + Path + u'\r' + SysErrorMessage(Error));
}

bool isDots(const QString &Name) { return Name == u"." || Name == u".."; }

} // namespace

bool DeleteFileOrFolderLink(const QString &Path) {
    if (DeleteFile(Path)) return true;
    const uint32_t error = GetLastError();
    const uint32_t attr = GetFileAttributes(Path);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & folderLink) == folderLink) return RemoveDirectory(Path);
    SetLastError(error);
    return false;
}

bool DeleteTree(const QString &Path, const TRemovalMessage &ShowMessage) {
    const QString folder = Path.endsWith(u'\\') ? Path.chopped(1) : Path;
    TSearchRec rec;
    if (FindFirst(folder + QStringLiteral("\\*.*"), faAnyFile, rec) == 0) {
        do {
            const QString entry = folder + u'\\' + rec.Name;
            if (rec.Attr & faDirectory) {
                if (isDots(rec.Name)) continue;
                if (rec.Attr & faReparsePoint) {
                    if (RemoveDirectory(entry)) continue;
                    const uint32_t error = GetLastError();
                    FindClose(rec);
                    reportFolder(ShowMessage, entry, error);
                    return false;
                }
                if (DeleteTree(entry, ShowMessage)) continue;
                FindClose(rec);
                return false;
            }
            // Read-only, hidden and system files would refuse deletion.
            if (rec.Attr != faArchive && rec.Attr != faNormal) FileSetAttr(entry, faNormal);
            if (DeleteFileOrFolderLink(entry)) continue;
            const uint32_t error = GetLastError();
            FindClose(rec);
            reportFile(ShowMessage, entry, error);
            return false;
        } while (FindNext(rec) == 0);
        FindClose(rec);
    }
    if (RemoveDirectory(folder)) return true;
    reportFolder(ShowMessage, Path, GetLastError());
    return false;
}

bool RemoveElement(const QString &Path, bool IsDirectory, const TRemovalMessage &ShowMessage) {
    if (!IsDirectory) {
        if (DeleteFileOrFolderLink(Path)) return true;
        reportFile(ShowMessage, Path, GetLastError());
        return false;
    }
    const uint32_t attr = GetFileAttributes(Path);
    if (attr == INVALID_FILE_ATTRIBUTES || !(attr & faReparsePoint)) return DeleteTree(Path, ShowMessage);
    if (RemoveDirectory(Path)) return true;
    reportFolder(ShowMessage, Path, GetLastError());
    return false;
}
