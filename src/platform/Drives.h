#pragma once
// Drive letters over local file systems.
//
// C: is the root file system; further local block-device file systems get
// the next letters in the order of their mount points. The environment
// variable PELMORA_DRIVES replaces the table ("T=/tmp/fixture;E=/mnt/cd,5":
// a fixed disk unless a Windows drive-type number follows a comma); a folder
// that does not exist stands for a drive without media.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace platform {

constexpr uint32_t DRIVE_UNKNOWN = 0;
constexpr uint32_t DRIVE_NO_ROOT_DIR = 1;
constexpr uint32_t DRIVE_REMOVABLE = 2;
constexpr uint32_t DRIVE_FIXED = 3;
constexpr uint32_t DRIVE_REMOTE = 4;
constexpr uint32_t DRIVE_CDROM = 5;
constexpr uint32_t DRIVE_RAMDISK = 6;

struct TDriveEntry {
    QChar Letter;
    QByteArray Root; // the local folder the drive stands for
    uint32_t Type = DRIVE_FIXED;
};

std::vector<TDriveEntry> DriveTable();
// Reads the table again (after PELMORA_DRIVES changed); searches still open
// keep the drive they started on.
void ReloadDriveTable();
// The local folder behind a drive letter, for showing to the user; empty
// when there is no such drive.
QString DriveFolder(QChar Letter);

// "C:\", NUL, "D:\", NUL, ..., NUL into Buffer in letter order. Returns the
// characters written without the final NUL, or, when Buffer holds fewer than
// BufferLength needs, the length needed including it (nothing written).
uint32_t GetLogicalDriveStrings(uint32_t BufferLength, char16_t *Buffer);
// Windows drive-type number for a root such as "C:\".
uint32_t GetDriveType(const QString &RootPathName);
// Byte figures of the file system that holds DirectoryName; false (with the
// error left for GetLastError) when it cannot be queried. Any pointer may be null.
bool GetDiskFreeSpaceEx(const QString &DirectoryName, uint64_t *FreeBytesAvailable, uint64_t *TotalNumberOfBytes,
                        uint64_t *TotalNumberOfFreeBytes);

} // namespace platform
