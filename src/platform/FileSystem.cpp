#include "platform/FileSystem.h"

#include "platform/Entries.h"
#include "platform/Errors.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool fail(int err) {
    SetLastErrorFromErrno(err);
    return false;
}

bool failWith(uint32_t code) {
    SetLastError(code);
    return false;
}

} // namespace

uint32_t GetFileAttributes(const QString &Path) {
    NativePath p;
    if (!ResolvePath(Path, p)) return INVALID_FILE_ATTRIBUTES;
    if (p.IsRoot) {
        const int fd = OpenFolderBeneath(p);
        if (fd < 0) {
            SetLastErrorFromErrno(errno);
            return INVALID_FILE_ATTRIBUTES;
        }
        ::close(fd);
        return faDirectory;
    }
    Located l;
    struct statx st, parent;
    if (!Locate(Path, l)) return INVALID_FILE_ATTRIBUTES;
    if (!StatEntry(l.ParentFd, l.Name.constData(), st) || !StatEntry(l.ParentFd, "", parent, AT_EMPTY_PATH)) {
        SetLastErrorFromErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    SetLastError(ERROR_SUCCESS);
    return AttributesOf(l.ParentFd, l.Name.constData(), st, parent, l.Drive.get());
}

int64_t GetCompressedFileSize(const QString &Path) {
    struct statx st;
    NativePath p;
    if (ResolvePath(Path, p) && p.IsRoot) { // a drive's root has no parent to look it up in
        const int fd = OpenFolderBeneath(p);
        const bool ok = fd >= 0 && StatEntry(fd, "", st, AT_EMPTY_PATH);
        if (fd >= 0) ::close(fd);
        return ok ? AllocatedBytes(st) : -1;
    }
    Located l;
    if (!Locate(Path, l)) return -1;
    if (!StatEntry(l.ParentFd, l.Name.constData(), st)) {
        SetLastErrorFromErrno(errno);
        return -1;
    }
    SetLastError(ERROR_SUCCESS);
    return AllocatedBytes(st);
}

int FileSetAttr(const QString &Path, uint32_t Attr) {
    Located l;
    if (!Locate(Path, l)) return int(GetLastError());
    // An O_PATH descriptor that never follows a link pins the entry, so the
    // mode is read from and written to the same file even if its name is
    // swapped for a link meanwhile.
    const int fd = ::openat(l.ParentFd, l.Name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return int(SetLastErrorFromErrno(errno));
    struct statx st;
    int rc = 0;
    if (!StatEntry(fd, "", st, AT_EMPTY_PATH)) {
        rc = errno;
    } else if (!S_ISLNK(st.stx_mode)) { // a link has no attributes of its own to change
        mode_t mode = st.stx_mode & 07777;
        mode = (Attr & faReadOnly) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
        const QByteArray pinned = "/proc/self/fd/" + QByteArray::number(fd);
        if (::chmod(pinned.constData(), mode) != 0) rc = errno;
    }
    ::close(fd);
    if (rc != 0) return int(SetLastErrorFromErrno(rc));
    SetLastError(ERROR_SUCCESS);
    return 0;
}

bool DeleteFile(const QString &Path) {
    Located l;
    struct statx st, target;
    if (!Locate(Path, l)) return false;
    if (!StatEntry(l.ParentFd, l.Name.constData(), st)) return fail(errno);
    if (S_ISDIR(st.stx_mode)) return failWith(ERROR_ACCESS_DENIED);
    if (S_ISLNK(st.stx_mode)) {
        // A link to a folder is removed as a folder, as on Windows.
        if (StatEntry(l.ParentFd, l.Name.constData(), target, 0) && S_ISDIR(target.stx_mode))
            return failWith(ERROR_ACCESS_DENIED);
    } else if (!(st.stx_mode & S_IWUSR)) {
        return failWith(ERROR_ACCESS_DENIED); // read-only files are kept until the bit is cleared
    }
    if (::unlinkat(l.ParentFd, l.Name.constData(), 0) != 0) return fail(errno);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool RemoveDirectory(const QString &Path) {
    Located l;
    struct statx st, target;
    if (!Locate(Path, l)) return false;
    if (!StatEntry(l.ParentFd, l.Name.constData(), st)) return fail(errno);
    int rc;
    if (S_ISLNK(st.stx_mode)) {
        // Only the link goes; what it points at is never touched.
        if (!StatEntry(l.ParentFd, l.Name.constData(), target, 0) || !S_ISDIR(target.stx_mode))
            return failWith(ERROR_DIRECTORY);
        rc = ::unlinkat(l.ParentFd, l.Name.constData(), 0);
    } else if (S_ISDIR(st.stx_mode)) {
        rc = ::unlinkat(l.ParentFd, l.Name.constData(), AT_REMOVEDIR);
        if (rc != 0 && errno == EEXIST) errno = ENOTEMPTY;
    } else {
        return failWith(ERROR_DIRECTORY);
    }
    if (rc != 0) return fail(errno);
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
