#pragma once
// Internal to the platform layer: a Windows-form path resolved against the
// drive table.

#include "Drives.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>

namespace platform {

// One drive of the table, with its root folder opened once and kept.
struct DriveRoot {
    TDriveEntry Entry;
    mutable std::mutex Lock;
    mutable int Fd = -1;
    ~DriveRoot();
};

struct NativePath {
    std::shared_ptr<const DriveRoot> Drive;
    QByteArray Relative; // "." for the root, else "a/b" below it
    QByteArray Full;     // Drive root + "/" + Relative
    QString LastName;    // the last component as given, empty for the root
    bool IsRoot = false;
};

// The drive behind a letter (either case), or null.
std::shared_ptr<const DriveRoot> FindDrive(QChar Letter);

// False with the error left for GetLastError when the path names no drive or
// holds an unmappable name.
bool ResolvePath(QStringView WinPath, NativePath &Out);

// An O_PATH descriptor of the drive's root folder (opened once, kept), or -1
// with the error left for GetLastError when the drive has no media.
int DriveRootFd(const DriveRoot &Drive);

// Opens a folder below the drive without passing through links or into
// another file system; returns an fd or -1 with errno set.
int OpenFolderBeneath(const NativePath &Path);
// The same below an open folder: Relative is one or more names under DirFd.
int OpenBeneath(int DirFd, const char *Relative);

} // namespace platform
