// Which mounts and devices are drives, over mount tables of common desktops
// and fixture /sys/block trees laid out as the kernel lays them out.
#include <Fixture.h>

#include "platform/Drives.h"
#include "platform/SystemDrives.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One block device as the fixture tree records it; MakeSysBlock turns each field into a file or
// folder in the device's own folder, and the machine list below feeds every test in this file.
struct FakeDevice {
    const char *Name;
    const char *Dev;   // "8:16"
    const char *Place; // under devices/: the bus path
    bool Removable = false;
    bool Empty = false; // no medium (size 0)
    // Written to device/type only when set; the machine gives sda, sdb and sdc "0" and sr0 "5",
    // and BlockDevicesReadTheirKind expects sr0 alone as DRIVE_CDROM.
    const char *ScsiType = nullptr;
    // Each pair is a partition's name and its major:minor; it becomes a subfolder of the device's
    // folder that holds a dev file and a partition file set to 1.
    std::vector<std::pair<const char *, const char *>> Partitions = {};
};

// A /sys/block tree: block/NAME links into devices/PLACE/block/NAME.
QByteArray MakeSysBlock(const FixtureDir &Dir, const std::vector<FakeDevice> &Devices) {
    // Creates the file through the fixture, then replaces its contents with Text and a newline; if
    // the open fails, the file keeps what MakeFile gave it.
    const auto write = [&](const QByteArray &Relative, const QByteArray &Text) {
        Dir.MakeFile(Relative);
        QFile f(QString::fromLocal8Bit(Dir.Path(Relative)));
        if (f.open(QIODevice::WriteOnly)) f.write(Text + '\n');
    };
    // Made first so that the returned folder exists even for an empty device list.
    Dir.MakeDir("sys/block");
    for (const FakeDevice &d : Devices) {
        // The device's real folder, where all its attributes are written; for sda it is
        // sys/devices/pci0000:00/0000:00:17.0/ata1/host0/block/sda.
        const QByteArray real = QByteArray("sys/devices/") + d.Place + "/block/" + d.Name;
        write(real + "/dev", d.Dev);
        write(real + "/removable", d.Removable ? "1" : "0");
        // A size of 0 marks a device without a medium; sdc is the only one so marked, and
        // BlockDevicesReadTheirKind expects its Media to be false.
        write(real + "/size", d.Empty ? "0" : "1000000");
        if (d.ScsiType) write(real + "/device/type", d.ScsiType);
        for (const auto &[name, dev] : d.Partitions) {
            write(real + '/' + name + "/dev", dev);
            write(real + '/' + name + "/partition", "1");
        }
        // The link is relative to sys/block, so ../devices/ leads up to the real folder, and a
        // reader that follows block/NAME reaches the attributes written above.
        Dir.MakeLink(QByteArray("sys/block/") + d.Name, QByteArray("../devices/") + d.Place + "/block/" + d.Name);
    }
    return Dir.Path("sys/block");
}

// Listed out of name order, and ReadBlockDevices is expected to return them sorted by name. sdb
// and mmcblk0 have removable at 0 yet are expected as DRIVE_REMOVABLE, so the kind cannot come
// from that flag alone; the loop and zram devices sit under devices/virtual.
const std::vector<FakeDevice> machine = {
    {"sda",
     "8:0",
     "pci0000:00/0000:00:17.0/ata1/host0",
     false,
     false,
     "0",
     {{"sda1", "8:1"}, {"sda2", "8:2"}, {"sda3", "8:3"}}},
    {"sdb", "8:16", "pci0000:00/0000:00:14.0/usb2/2-1/host6", false, false, "0", {{"sdb1", "8:17"}}},
    {"sdc", "8:32", "pci0000:00/0000:00:14.0/usb2/2-2/host7", true, true, "0"}, // card reader, no card
    {"sr0", "11:0", "pci0000:00/0000:00:17.0/ata2/host1", true, false, "5"},
    {"mmcblk0", "179:0", "platform/mmc0/mmc0:0001", false, false, nullptr, {{"mmcblk0p1", "179:1"}}},
    {"nvme0n1", "259:0", "pci0000:00/0000:00:1d.0/nvme/nvme0", false, false, nullptr, {{"nvme0n1p2", "259:2"}}},
    {"loop0", "7:0", "virtual", false, false, nullptr},
    {"loop3", "7:3", "virtual", false, false, nullptr},
    {"zram0", "252:0", "virtual", false, false, nullptr},
};

// Pseudo file systems every table has.
const QByteArray pseudo = "22 1 0:21 / /proc rw,relatime - proc proc rw\n"
                          "23 1 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
                          "24 1 0:6 / /dev rw,relatime - devtmpfs udev rw\n"
                          "25 1 0:23 / /run rw,nosuid - tmpfs tmpfs rw\n"
                          "26 23 0:24 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                          "27 25 0:45 / /run/user/1000/doc rw - fuse.portal portal rw\n";

// One drive that SystemDrives should yield, in order; an empty Root is a device with nothing
// mounted, such as the card reader without a card or the optical drive without a disc.
struct Expected {
    QByteArray Root;
    uint32_t Type;
    int Joined = 0; // how many further mounts the drive's scan enters
};

} // namespace

// Each case parses a mount table and matches the drives against the same fixture devices. Pseudo
// file systems, snaps, read-only loop images, zram and the overlay never become drives of their
// own, nor does a relative mount point or a line cut short; a writable loop ext4 does. In the
// btrfs case /home and /var are joined to the root drive, while /srv/www and /mnt/opt are not,
// since they lie inside @home and @, which the drive already shows.
TEST(SystemDrives, TableOfDesktopsAndDevices) {
    FixtureDir dir;
    const QByteArray sys = MakeSysBlock(dir, machine);
    const auto devices = ReadBlockDevices(sys);
    // The root file system, from sda2 (8:2), shared by most cases.
    const QByteArray root = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
    // What names the case in failure traces; Drives lists the expected drives in the order
    // SystemDrives returns them.
    const struct {
        const char *What;
        QByteArray Table;
        std::vector<Expected> Drives;
    } cases[] = {
        {"Debian /media stick, /home, EFI",
         pseudo + root +
             "40 28 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
             "41 28 8:3 / /home rw - ext4 /dev/sda3 rw\n"
             "42 25 8:17 / /media/alice/MY\\040STICK rw,nosuid - vfat /dev/sdb1 rw\n",
         {{"/", 3}, {"/media/alice/MY STICK", 2}, {"", 2}, {"", 5}, {"/boot/efi", 3}, {"/home", 3}}},
        {"Fedora /run/media stick and SD card",
         pseudo + root +
             "42 25 8:17 / /run/media/alice/STICK rw - exfat /dev/sdb1 rw\n"
             "43 25 179:1 / /run/media/alice/CARD rw - vfat /dev/mmcblk0p1 rw\n",
         {{"/", 3}, {"/run/media/alice/CARD", 2}, {"/run/media/alice/STICK", 2}, {"", 2}, {"", 5}}},
        {"btrfs root with @home and @var, a bind mount",
         pseudo + "28 1 0:33 /@ / rw - btrfs /dev/nvme0n1p2 rw,subvol=/@\n"
                  "41 28 0:34 /@home /home rw - btrfs /dev/nvme0n1p2 rw,subvol=/@home\n"
                  "42 28 0:35 /@var /var rw - btrfs /dev/nvme0n1p2 rw,subvol=/@var\n"
                  "43 28 0:34 /@home/alice/www /srv/www rw - btrfs /dev/nvme0n1p2 rw,subvol=/@home\n"
                  "44 28 0:33 /@/opt /mnt/opt rw - btrfs /dev/nvme0n1p2 rw,subvol=/@\n",
         {{"/", 3, 2}, {"", 2}, {"", 5}}},
        {"snaps, an ISO image, a read-only loop, zram swap",
         pseudo + root +
             "50 28 7:0 / /snap/core22/1122 ro - squashfs /dev/loop0 ro\n"
             "51 28 7:3 / /mnt/iso ro - iso9660 /dev/loop3 ro\n"
             "52 28 252:0 / /mnt/zram rw - ext4 /dev/zram0 rw\n",
         {{"/", 3}, {"", 2}, {"", 5}}},
        {"container: overlay root",
         pseudo + "28 1 0:50 / / rw - overlay overlay rw,lowerdir=/a,upperdir=/b\n",
         {{"/", 3}, {"", 2}, {"", 5}}},
        {"NFS and CIFS are remote",
         pseudo + root +
             "60 28 0:60 / /mnt/nas rw - nfs4 nas:/export rw\n"
             "61 28 0:61 / /mnt/share rw - cifs //server/share rw\n",
         {{"/", 3}, {"", 2}, {"", 5}, {"/mnt/nas", 4}, {"/mnt/share", 4}}},
        {"writable loop ext4 and a disc in the optical drive",
         pseudo + root +
             "70 28 7:3 / /mnt/img rw - ext4 /dev/loop3 rw\n"
             "71 25 11:0 / /media/alice/CDROM ro - iso9660 /dev/sr0 ro\n",
         {{"/", 3}, {"/media/alice/CDROM", 5}, {"", 2}, {"/mnt/img", 3}}},
        {"a mount point that is not absolute, a short line",
         pseudo + root + "80 28 8:3 / relative rw - ext4 /dev/sda3 rw\n81 28\n",
         {{"/", 3}, {"", 2}, {"", 5}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const auto drives = SystemDrives(ParseMountInfo(c.Table), devices);
        // A failed ASSERT here leaves the whole test, so later cases go unchecked, but the loop
        // below never indexes past the shorter list.
        ASSERT_EQ(drives.size(), c.Drives.size());
        for (size_t i = 0; i < drives.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(drives[i].Root, c.Drives[i].Root);
            EXPECT_EQ(drives[i].Type, c.Drives[i].Type);
            // JoinedMounts are the further mounts the drive's scan enters, so only the btrfs root
            // expects any.
            EXPECT_EQ(int(drives[i].JoinedMounts.size()), c.Drives[i].Joined);
        }
    }
}

// The table holds the root, twelve fixed xfs mounts and one stick, and the devices add the empty
// card reader and the empty optical drive: 1 + 12 + 1 + 2 = 16 drives. The stick and both empty
// devices are expected right after the root, ahead of the twelve fixed disks.
TEST(SystemDrives, RemovableMediaComeBeforeManyFixedDisks) {
    FixtureDir dir;
    const auto devices = ReadBlockDevices(MakeSysBlock(dir, machine));
    QByteArray table = pseudo + "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
    // For i = 0 this adds "100 28 0:100 / /data/10 rw - xfs /dev/disk0 rw"; the mounts run from
    // /data/10 to /data/21, and no fixture device matches them.
    for (int i = 0; i < 12; ++i)
        table += QByteArray::number(100 + i) + " 28 0:" + QByteArray::number(100 + i) + " / /data/" +
                 QByteArray::number(10 + i) + " rw - xfs /dev/disk" + QByteArray::number(i) + " rw\n";
    table += "200 25 8:17 / /media/alice/STICK rw - vfat /dev/sdb1 rw\n";
    const auto drives = SystemDrives(ParseMountInfo(table), devices);
    ASSERT_EQ(drives.size(), 16u);
    EXPECT_EQ(drives[1].Root, "/media/alice/STICK");
    EXPECT_EQ(drives[2].Type, DRIVE_REMOVABLE); // the card reader without a card
    EXPECT_EQ(drives[3].Type, DRIVE_CDROM);     // the optical drive without a disc
    // /data/10, the first of the twelve, comes only after the root and the three removable drives.
    EXPECT_EQ(drives[4].Root, "/data/10");
}

// Expects one entry per fixture device, sorted by name.
TEST(SystemDrives, BlockDevicesReadTheirKind) {
    FixtureDir dir;
    const auto devices = ReadBlockDevices(MakeSysBlock(dir, machine));
    const std::pair<const char *, uint32_t> types[] = {
        {"loop0", DRIVE_FIXED},   {"loop3", DRIVE_FIXED}, {"mmcblk0", DRIVE_REMOVABLE},
        {"nvme0n1", DRIVE_FIXED}, {"sda", DRIVE_FIXED},   {"sdb", DRIVE_REMOVABLE},
        {"sdc", DRIVE_REMOVABLE}, {"sr0", DRIVE_CDROM},   {"zram0", DRIVE_FIXED},
    };
    ASSERT_EQ(devices.size(), std::size(types));
    for (size_t i = 0; i < devices.size(); ++i) {
        EXPECT_EQ(devices[i].Name, types[i].first);
        EXPECT_EQ(devices[i].Type, types[i].second) << types[i].first;
    }
    EXPECT_EQ(devices[4].Devices.size(), 4u); // sda and its three partitions
    EXPECT_FALSE(devices[6].Media);           // the card reader without a card
    // loop0 sits under devices/virtual and is expected to have both Loop and Virtual set.
    EXPECT_TRUE(devices[0].Loop && devices[0].Virtual);
}
