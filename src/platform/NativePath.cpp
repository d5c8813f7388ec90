#include "platform/NativePath.h"

#include "platform/Drives.h"
#include "platform/Errors.h"
#include "platform/Names.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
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

std::shared_ptr<DriveRoot> MakeDriveRoot(TDriveEntry Entry) {
    auto d = std::make_shared<DriveRoot>();
    char resolved[PATH_MAX];
    // A folder that is not there yet (no media) is taken as given.
    d->Resolved = ::realpath(Entry.Root.constData(), resolved) ? QByteArray(resolved) : Entry.Root;
    d->Entry = std::move(Entry);
    return d;
}

int OpenDriveRoot(const DriveRoot &Drive) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd = int(::syscall(SYS_openat2, AT_FDCWD, Drive.Resolved.constData(), &how, sizeof how));
    if (fd < 0 && errno == ENOSYS)
        fd = ::open(Drive.Resolved.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The folder behind a drive is its medium: without it, or with a link in
    // its place, the drive is not ready.
    if (fd < 0) {
        SetLastError(errno == ENOENT || errno == ELOOP ? ERROR_NOT_READY : SetLastErrorFromErrno(errno));
        return -1;
    }
    // A system drive is its mount: once that is gone from its folder (the
    // medium unmounted, or another mounted in its place) the drive has no
    // media, whatever the folder now shows.
    const uint64_t mount = Drive.MountId != 0 ? MountIdOf(fd) : 0;
    if (mount != 0 && mount != uint64_t(Drive.MountId)) {
        ::close(fd);
        SetLastError(ERROR_NOT_READY);
        return -1;
    }
    return fd;
}

uint64_t MountIdOf(int Fd) {
    struct statx st;
    return ::statx(Fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &st) == 0 && (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : 0;
}

bool EntersMount(const DriveRoot *Drive, uint64_t MountId) {
    return Drive &&
           std::find(Drive->JoinedMounts.begin(), Drive->JoinedMounts.end(), int(MountId)) != Drive->JoinedMounts.end();
}

int OpenFolderBeneath(const NativePath &Path) {
    const int root = OpenDriveRoot(*Path.Drive);
    if (root < 0) {
        errno = ENOMEDIUM;
        return -1;
    }
    const int fd = OpenBeneath(Path.Drive.get(), root, Path.Relative.constData());
    const int err = errno;
    ::close(root);
    errno = err;
    return fd;
}

namespace {

int openat2(int DirFd, const char *Relative, uint64_t Resolve) {
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = Resolve;
    return int(::syscall(SYS_openat2, DirFd, Relative, &how, sizeof how));
}

constexpr uint64_t beneath = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;

// One name at a time, so that each mount crossed can be checked to be one
// the drive enters.
int openThroughEnteredMounts(const DriveRoot &Drive, int DirFd, const char *Relative) {
    int fd = ::dup(DirFd);
    for (const QByteArray &name : QByteArray(Relative).split('/')) {
        if (fd < 0 || name.isEmpty()) continue;
        int next = openat2(fd, name.constData(), beneath | RESOLVE_NO_XDEV);
        if (next < 0 && errno == EXDEV) {
            next = openat2(fd, name.constData(), beneath);
            const bool entered = next >= 0 && EntersMount(&Drive, MountIdOf(next));
            if (next >= 0 && !entered) {
                ::close(next);
                next = -1;
                errno = EXDEV;
            }
        }
        const int err = errno;
        ::close(fd);
        fd = next;
        errno = err;
    }
    return fd;
}

} // namespace

int OpenBeneath(const DriveRoot *Drive, int DirFd, const char *Relative) {
    int fd = openat2(DirFd, Relative, beneath | RESOLVE_NO_XDEV);
    if (fd < 0 && errno == EXDEV && Drive && !Drive->JoinedMounts.empty())
        fd = openThroughEnteredMounts(*Drive, DirFd, Relative);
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
