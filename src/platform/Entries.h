#pragma once
// Internal to the platform layer: what a directory entry looks like to
// Windows, and the safe way to reach an entry by its Windows path.

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// "." or "..", which every listing holds.
bool IsDotsName(const char *Name);

// Leaves Code for GetLastError and returns it.
int FailCode(uint32_t Code);

struct DriveRoot;

bool StatEntry(int DirFd, const char *Name, struct statx &St, int Flags = AT_SYMLINK_NOFOLLOW);
dev_t DeviceOf(const struct statx &St);
// The bytes St's blocks take (units of 512 bytes, whatever the block size).
int64_t AllocatedBytes(const struct statx &St);
// Windows attributes of entry Name (examined as St) of the folder examined
// as Folder on Drive. A folder on which something else is mounted is a
// reparse point that cannot be entered, unless the drive enters that mount
// as part of itself.
uint32_t AttributesOf(int DirFd, const char *Name, const struct statx &St, const struct statx &Folder,
                      const DriveRoot *Drive);
FileTime ToFileTime(const statx_timestamp &T);

// The folder that holds a path, opened without passing through links or
// into another file system, and the path's last name.
struct Located {
    int ParentFd = -1;
    QByteArray Name;
    std::shared_ptr<const DriveRoot> Drive;
    Located() = default;
    Located(const Located &) = delete;
    ~Located();
};
bool Locate(const QString &Path, Located &L);

} // namespace platform
