/*
 * Helpers the platform layer shares for showing Linux directory entries as Windows ones. statx
 * results are turned into Windows attributes, allocated sizes and 100-nanosecond file times.
 * Locate splits a resolved Windows path into an opened parent folder and a last name, so later
 * calls can work relative to that folder.
 */
#include "platform/Entries.h"

#include "platform/Errors.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {
// Asks for every field the attribute, size and time helpers read, including mount ID, which marks
// mount points.
constexpr unsigned statxMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME |
                               STATX_BTIME | STATX_MNT_ID | STATX_BLOCKS | STATX_NLINK | STATX_INO;
}

bool IsDotsName(const char *Name) { return Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0)); }

int FailCode(uint32_t Code) {
    SetLastError(Code);
    return int(Code);
}

bool StatEntry(int DirFd, const char *Name, struct statx &St, int Flags) {
    // AT_NO_AUTOMOUNT keeps a stat from setting off an automount.
    return ::statx(DirFd, Name, Flags | AT_NO_AUTOMOUNT, statxMask, &St) == 0;
}

dev_t DeviceOf(const struct statx &St) { return makedev(St.stx_dev_major, St.stx_dev_minor); }

int64_t AllocatedBytes(const struct statx &St) {
    return (St.stx_mask & STATX_BLOCKS) ? int64_t(St.stx_blocks) * 512 : 0;
}

uint32_t AttributesOf(int DirFd, const char *Name, const struct statx &St, const struct statx &Folder,
                      const DriveRoot *Drive) {
    uint32_t attr;
    // A link is a reparse point, and also a directory when the target it leads to (followed with
    // flags 0) is one.
    if (S_ISLNK(St.stx_mode)) {
        struct statx target;
        attr = faReparsePoint;
        if (StatEntry(DirFd, Name, target, 0) && S_ISDIR(target.stx_mode)) attr |= faDirectory;
    } else if (S_ISDIR(St.stx_mode)) {
        attr = faDirectory;
        // Mount IDs are compared only when both stats report them; otherwise a different device
        // alone marks a mount point.
        const bool otherMount = (St.stx_mask & Folder.stx_mask & STATX_MNT_ID) && St.stx_mnt_id != Folder.stx_mnt_id;
        const bool mountPoint = otherMount || DeviceOf(St) != DeviceOf(Folder);
        if (mountPoint && !(otherMount && EntersMount(Drive, St.stx_mnt_id))) attr |= faReparsePoint;
    } else {
        attr = faArchive;
        if (!(St.stx_mode & S_IWUSR)) attr |= faReadOnly;
    }
    // Any name starting with a dot except "." and ".." is hidden.
    if (Name[0] == '.' && !IsDotsName(Name)) attr |= faHidden;
    return attr;
}

FileTime ToFileTime(const statx_timestamp &T) {
    // Seconds are shifted to the 1601 base, then nanoseconds are added as 100 ns ticks.
    return FileTime((T.tv_sec + SecondsFrom1601To1970) * int64_t(FileTimeTicksPerSecond) + T.tv_nsec / 100);
}

Located::~Located() {
    if (ParentFd >= 0) ::close(ParentFd);
}

bool Locate(const QString &Path, Located &L) {
    NativePath p;
    if (!ResolvePath(Path, p)) return false;
    if (p.IsRoot) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const qsizetype slash = p.Relative.lastIndexOf('/');
    L.Name = p.Relative.mid(slash + 1);
    NativePath parent = p;
    // A name with no slash has its parent at the drive root, opened as ".".
    parent.Relative = slash < 0 ? QByteArray(".") : p.Relative.left(slash);
    L.ParentFd = OpenFolderBeneath(parent);
    L.Drive = p.Drive;
    if (L.ParentFd < 0) {
        // A missing parent becomes ERROR_PATH_NOT_FOUND; other errors take the code
        // SetLastErrorFromErrno returns.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno(errno));
        return false;
    }
    return true;
}

} // namespace platform
