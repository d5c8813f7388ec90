#pragma once
// Which of the machine's file systems and devices are drives, decided by
// file-system type and device, never by path.

#include "platform/BlockDevices.h"
#include "platform/MountTable.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace platform {

struct TSystemDrive {
    QByteArray Root;     // where the drive's file system is mounted; empty: no media
    uint32_t Type = 0;   // the Windows drive type
    QByteArray Identity; // the same for every table while the drive stays
    int MountId = 0;     // the mount that is the drive's root (0: no media)
    // Further mounts of the same file system inside the drive that show
    // what is reachable nowhere else in it (btrfs subvolumes): a scan
    // enters them as part of the drive.
    std::vector<int> JoinedMounts;
};

// The drives in their order: the root file system first, then removable
// and optical media (mounted ones in mount-point order, then devices
// without a medium), then the other fixed file systems in mount-point order,
// then network file systems (remote drives). Several mounts of one file
// system are one drive, the one of its first mount. Pseudo, memory and
// read-only image file systems are no drives.
std::vector<TSystemDrive> SystemDrives(const std::vector<TMount> &Mounts, const std::vector<TBlockDevice> &Devices);

} // namespace platform
