#include "NativePath.h"

#include "Drives.h"
#include "Errors.h"
#include "Names.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace platform {

bool ResolvePath(QStringView WinPath, NativePath &Out) {
    if (WinPath.size() < 2 || WinPath.at(1) != u':') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    Out.Drive = FindDrive(WinPath.at(0));
    if (!Out.Drive) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::vector<QStringView> parts;
    qsizetype start = 2;
    for (qsizetype i = 2; i <= WinPath.size(); ++i) {
        if (i < WinPath.size() && WinPath.at(i) != u'\\' && WinPath.at(i) != u'/') continue;
        const QStringView part = WinPath.sliced(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == u".") continue;
        if (part == u"..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    Out.Relative.clear();
    for (const QStringView part : parts) {
        if (!Out.Relative.isEmpty()) Out.Relative.append('/');
        if (!AppendStringAsNative(Out.Relative, part)) {
            SetLastError(ERROR_INVALID_NAME);
            return false;
        }
    }
    Out.IsRoot = parts.empty();
    Out.LastName = parts.empty() ? QString() : parts.back().toString();
    if (Out.IsRoot) Out.Relative = ".";
    Out.Full = Out.Drive->Entry.Root;
    if (!Out.Full.endsWith('/')) Out.Full.append('/');
    if (!Out.IsRoot) Out.Full.append(Out.Relative);
    return true;
}

int OpenDriveRoot(const DriveRoot &Drive) {
    const int fd = ::open(Drive.Entry.Root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The folder behind a drive is its medium: without it the drive is not ready.
    if (fd < 0) SetLastError(errno == ENOENT ? ERROR_NOT_READY : SetLastErrorFromErrno(errno));
    return fd;
}

int OpenFolderBeneath(const NativePath &Path) {
    const int root = OpenDriveRoot(*Path.Drive);
    if (root < 0) {
        errno = ENOMEDIUM;
        return -1;
    }
    const int fd = OpenBeneath(root, Path.Relative.constData());
    const int err = errno;
    ::close(root);
    errno = err;
    return fd;
}

int OpenBeneath(int DirFd, const char *Relative) {
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    const int fd = int(::syscall(SYS_openat2, DirFd, Relative, &how, sizeof how));
    if (fd >= 0 || errno != ENOSYS) {
        // openat2 says "cross device" for a mount point and ELOOP for a link:
        // both stand for a folder that cannot be entered.
        if (fd < 0 && errno == EXDEV) errno = EACCES;
        return fd;
    }
    // Older kernels: refuse a link as the last step and another file system.
    const int old = ::openat(DirFd, Relative, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (old < 0) return -1;
    struct stat a, b;
    if (::fstat(DirFd, &a) != 0 || ::fstat(old, &b) != 0 || a.st_dev != b.st_dev) {
        ::close(old);
        errno = EACCES;
        return -1;
    }
    return old;
}

} // namespace platform
