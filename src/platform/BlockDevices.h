#pragma once
// The machine's block devices as the kernel lists them under /sys/block:
// what kind of drive each is, and whether it holds a medium.

#include <QByteArray>
#include <sys/types.h>
#include <vector>

namespace platform {

struct TBlockDevice {
    QByteArray Name;               // "sdb", "sr0", "mmcblk0", "loop3"
    std::vector<dev_t> Devices;    // the whole device, then its partitions
    std::vector<QByteArray> Names; // their names, in the same order
    uint32_t Type = 0;             // DRIVE_REMOVABLE, DRIVE_CDROM or DRIVE_FIXED
    bool Loop = false;             // a file made into a device
    bool Virtual = false;          // no hardware behind it (zram, ram, loop)
    bool Media = true;             // false: the device reports no medium (size 0)
};

// Reads SysBlock ("/sys/block" or a fixture tree laid out the same way):
// removable flag or a USB/MMC bus makes a removable drive, an optical
// device (SCSI type 5, or the sr major) an optical one, the rest fixed.
std::vector<TBlockDevice> ReadBlockDevices(const QByteArray &SysBlock = "/sys/block");

} // namespace platform
