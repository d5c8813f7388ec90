#pragma once
// Internal to the platform layer: a Windows-form path resolved against the
// drive table.

#include "platform/Drives.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

// One drive of the table. Its root folder is opened afresh by every
// operation and closed after it, so a drive whose folder moved or whose
// medium was replaced is never reached through a stale descriptor, and no
// drive is held busy between operations.
struct DriveRoot {
    TDriveEntry Entry;
    // Entry.Root with every link in it resolved when the table was read: the
    // root is opened by this path and never through a link, so a link put in
    // place of the drive's folder (or of a folder above it) later cannot
    // send an operation elsewhere.
    QByteArray Resolved;
    QByteArray Identity;           // which file system or device (system drives)
    int MountId = 0;               // the mount at the drive's root (system drives)
    std::vector<int> JoinedMounts; // mounts inside it that a scan enters as part of it
};

struct NativePath {
    std::shared_ptr<const DriveRoot> Drive;
    QByteArray Relative; // "." for the root, else "a/b" below it
    QByteArray Full;     // Drive root + "/" + Relative
    QString LastName;    // the last component as given, empty for the root
    bool IsRoot = false;
};

// A table entry with its resolved root.
std::shared_ptr<DriveRoot> MakeDriveRoot(TDriveEntry Entry);

// Not a letter: the folder that holds the program, reachable even when no
// drive of the table holds it, and shown by no listing of drives.
constexpr QChar ProgramDriveLetter = u'@';

// The drive behind a letter (either case), or null.
std::shared_ptr<const DriveRoot> FindDrive(QChar Letter);

// False with the error left for GetLastError when the path names no drive or
// holds an unmappable name.
bool ResolvePath(QStringView WinPath, NativePath &Out);

// A new O_PATH descriptor of the drive's root folder, for the caller to
// close, or -1 with the error left for GetLastError when the drive has no
// media.
int OpenDriveRoot(const DriveRoot &Drive);

// The mount an open file or folder lies on; 0 when the kernel does not say.
uint64_t MountIdOf(int Fd);

// Whether a scan of Drive (which may be null) enters the mount MountId as
// part of the drive.
bool EntersMount(const DriveRoot *Drive, uint64_t MountId);

// Opens a folder below the drive without passing through links or into
// another mount than those the drive enters; returns an fd or -1 with
// errno set.
int OpenFolderBeneath(const NativePath &Path);
// The same below an open folder of Drive: Relative is one or more names
// under DirFd.
int OpenBeneath(const DriveRoot *Drive, int DirFd, const char *Relative);

} // namespace platform
