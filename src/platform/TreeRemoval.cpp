#include "platform/TreeRemoval.h"

#include "platform/Entries.h"
#include "platform/Errors.h"
#include "platform/Names.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr size_t listingBufferSize = 32 * 1024;
// The folder that was examined is no longer the one at its name.
constexpr uint32_t folderReplaced = ERROR_PATH_NOT_FOUND;

bool sameEntry(const struct stat &A, const struct stat &B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

QString entryPath(const QString &Folder, const char *Name) {
    QString path = Folder;
    if (!path.endsWith(u'\\')) path += u'\\';
    AppendNativeName(path, Name, strlen(Name));
    return path;
}

// The file system and the mount a folder lies on.
struct Place {
    dev_t Device;
    uint64_t MountId;
};

bool isFolderLink(int DirFd, const char *Name) {
    struct stat target;
    return ::fstatat(DirFd, Name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

class Walk {
public:
    explicit Walk(TTreeRemoval &Result) : FResult(Result) {}

    // Removes the folder Name of the folder open as ParentFd, which lies on
    // Parent and where Name was examined as St; Path is how it is named to
    // the user.
    bool RemoveFolder(int ParentFd, const char *Name, const struct stat &St, const Place &Parent, const QString &Path) {
        if (St.st_dev == Parent.Device) {
            const int fd = ::openat(ParentFd, Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                struct stat self;
                const bool same = ::fstat(fd, &self) == 0 && sameEntry(self, St);
                const Place here{self.st_dev, MountIdOf(fd)};
                // A mount point is never entered, even one of the same file system (a bind mount).
                const bool entered = same && here.MountId == Parent.MountId;
                const bool emptied = entered && EmptyFolder(fd, here, Path);
                ::close(fd);
                if (!same) return Fail(Path, true, folderReplaced);
                if (entered && !emptied) return false;
            }
            // A folder that cannot be listed is left to the removal below, which says why it stays.
        }
        struct stat now;
        if (::fstatat(ParentFd, Name, &now, AT_SYMLINK_NOFOLLOW) == 0 && !sameEntry(now, St))
            return Fail(Path, true, folderReplaced);
        if (::unlinkat(ParentFd, Name, AT_REMOVEDIR) == 0 || errno == ENOENT) return Removed();
        return Fail(Path, true, SetLastErrorFromErrno(errno == EEXIST ? ENOTEMPTY : errno));
    }

    // Removes a link found where a folder was chosen: only the link goes.
    bool RemoveChosenLink(int ParentFd, const char *Name, const QString &Path) {
        if (!isFolderLink(ParentFd, Name)) return Fail(Path, true, ERROR_DIRECTORY);
        if (::unlinkat(ParentFd, Name, 0) == 0) return Removed();
        return Fail(Path, true, SetLastErrorFromErrno(errno));
    }

    bool Fail(const QString &Path, bool IsFolder, uint32_t Error) {
        FResult.FailedPath = Path;
        FResult.FailedIsFolder = IsFolder;
        FResult.Error = Error;
        SetLastError(Error);
        return false;
    }

private:
    bool Removed() {
        ++FResult.Removed;
        return true;
    }

    // Removes every entry of the folder open as Fd, in listing order.
    bool EmptyFolder(int Fd, const Place &Here, const QString &Path) {
        const auto buffer = std::make_unique<char[]>(listingBufferSize);
        for (;;) {
            const ssize_t n = ::getdents64(Fd, buffer.get(), listingBufferSize);
            if (n < 0) return Fail(Path, true, SetLastErrorFromErrno(errno));
            if (n == 0) return true;
            for (ssize_t pos = 0; pos < n;) {
                const auto *e = reinterpret_cast<const dirent64 *>(buffer.get() + pos);
                pos += e->d_reclen;
                if (!IsDotsName(e->d_name) && !RemoveEntry(Fd, Here, Path, e->d_name)) return false;
            }
        }
    }

    bool RemoveEntry(int Fd, const Place &Here, const QString &Folder, const char *Name) {
        struct stat st;
        if (::fstatat(Fd, Name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return true; // gone since it was listed
            return Fail(entryPath(Folder, Name), false, SetLastErrorFromErrno(errno));
        }
        if (S_ISDIR(st.st_mode)) return RemoveFolder(Fd, Name, st, Here, entryPath(Folder, Name));
        // Files, links and special files: the name goes, whatever it points at
        // and whatever its mode; a link to a folder is reported as a folder.
        if (::unlinkat(Fd, Name, 0) == 0 || errno == ENOENT) return Removed();
        const int err = errno;
        const bool folder = S_ISLNK(st.st_mode) && isFolderLink(Fd, Name);
        return Fail(entryPath(Folder, Name), folder, SetLastErrorFromErrno(err));
    }

    TTreeRemoval &FResult;
};

} // namespace

bool RemoveFolderTree(const QString &Folder, TTreeRemoval &Result) {
    Result = {};
    Walk walk(Result);
    const QString path = Folder.endsWith(u'\\') ? Folder.chopped(1) : Folder;
    Located l;
    if (!Locate(path, l)) return walk.Fail(Folder, true, GetLastError());
    struct stat st, parent;
    if (::fstatat(l.ParentFd, l.Name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(l.ParentFd, &parent) != 0)
        return walk.Fail(Folder, true, SetLastErrorFromErrno(errno));
    if (S_ISLNK(st.st_mode)) return walk.RemoveChosenLink(l.ParentFd, l.Name.constData(), Folder);
    if (!S_ISDIR(st.st_mode)) return walk.Fail(Folder, true, ERROR_DIRECTORY);
    if (!walk.RemoveFolder(l.ParentFd, l.Name.constData(), st, {parent.st_dev, MountIdOf(l.ParentFd)}, path)) {
        if (Result.FailedPath == path) Result.FailedPath = Folder; // the folder itself, named as given
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
