#include "platform/SystemDrives.h"

#include "platform/Drives.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <sys/stat.h>

namespace platform {

namespace {

enum class Kind { None, Disk, Remote };

bool isOneOf(const QByteArray &Type, std::initializer_list<const char *> Types) {
    return std::any_of(Types.begin(), Types.end(), [&](const char *t) { return Type == t; });
}

// File systems that hold images rather than a user's data.
bool isReadOnlyImage(const QByteArray &FsType) { return isOneOf(FsType, {"squashfs", "erofs", "iso9660", "cramfs"}); }

bool isRemote(const QByteArray &FsType) {
    return isOneOf(FsType, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ceph", "glusterfs", "afs", "9p", "fuse.sshfs",
                            "fuse.rclone", "davfs", "fuse.davfs2"});
}

// The file systems that live on disks without a /dev source.
bool isPoolFileSystem(const QByteArray &FsType) { return isOneOf(FsType, {"zfs", "bcachefs"}); }

struct Device {
    const TBlockDevice *Block = nullptr;
    size_t Index = 0; // which of its Devices
};

Device deviceOf(const TMount &M, const std::vector<TBlockDevice> &Devices) {
    const QByteArray base = M.Source.mid(M.Source.lastIndexOf('/') + 1);
    dev_t sourceDevice = 0;
    struct stat st;
    if (M.Source.startsWith("/dev/") && ::stat(M.Source.constData(), &st) == 0 && S_ISBLK(st.st_mode))
        sourceDevice = st.st_rdev;
    for (const TBlockDevice &d : Devices)
        for (size_t i = 0; i < d.Devices.size(); ++i)
            if (d.Devices[i] == M.Device || (sourceDevice && d.Devices[i] == sourceDevice) ||
                (M.Source.startsWith("/dev/") && d.Names[i] == base))
                return {&d, i};
    return {};
}

Kind kindOf(const TMount &M, const Device &D) {
    if (isRemote(M.FsType)) return Kind::Remote;
    if (isPoolFileSystem(M.FsType)) return Kind::Disk;
    if (!M.Source.startsWith("/dev/") && !D.Block) return Kind::None; // proc, tmpfs, overlay, portals, ...
    const bool loop = (D.Block && D.Block->Loop) || M.Source.startsWith("/dev/loop");
    const bool disc = D.Block && D.Block->Type == DRIVE_CDROM && !loop;
    if (isReadOnlyImage(M.FsType) && !disc) return Kind::None;
    if (loop && M.ReadOnly()) return Kind::None;
    if (D.Block && D.Block->Virtual && !D.Block->Loop) return Kind::None; // zram and RAM disks
    return Kind::Disk;
}

// Mounts of one file system share this: btrfs subvolumes show different
// device numbers but one source; bind mounts share the device number.
QByteArray fileSystemOf(const TMount &M) {
    if (M.Source.startsWith("/dev/") || isPoolFileSystem(M.FsType)) {
        const QByteArray pool = isPoolFileSystem(M.FsType) ? M.Source.left(M.Source.indexOf('/')) : M.Source;
        return M.FsType + ' ' + pool;
    }
    return M.FsType + ' ' + QByteArray::number(quint64(M.Device));
}

bool isBelow(const QByteArray &Path, const QByteArray &Folder) {
    return Folder == "/" ? Path.startsWith('/') : Path == Folder || Path.startsWith(Folder + '/');
}

struct Candidate {
    const TMount *First;
    std::vector<const TMount *> Others;
    uint32_t Type;
    Kind What;
};

TSystemDrive driveOf(const Candidate &C) {
    TSystemDrive d{C.First->Point, C.Type, fileSystemOf(*C.First), C.First->Id, {}};
    // Roots reachable inside the drive so far: the first mount's own, then
    // those of the mounts joined to it.
    std::vector<QByteArray> reachable{C.First->Root};
    for (const TMount *m : C.Others) {
        if (!isBelow(m->Point, C.First->Point)) continue; // mounted outside the drive
        const bool elsewhere =
            std::any_of(reachable.begin(), reachable.end(), [&](const QByteArray &r) { return isBelow(m->Root, r); });
        if (elsewhere) continue; // a bind mount of a folder the drive already holds
        d.JoinedMounts.push_back(m->Id);
        reachable.push_back(m->Root);
    }
    return d;
}

} // namespace

std::vector<TSystemDrive> SystemDrives(const std::vector<TMount> &Mounts, const std::vector<TBlockDevice> &Devices) {
    // The mounts of each file system, shortest mount point first; the root
    // file system is the C drive whatever it is.
    std::vector<const TMount *> sorted;
    for (const TMount &m : Mounts) sorted.push_back(&m);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TMount *a, const TMount *b) {
        return a->Point.size() != b->Point.size() ? a->Point.size() < b->Point.size() : a->Point < b->Point;
    });
    std::map<QByteArray, Candidate> byFileSystem;
    std::vector<QByteArray> order;
    std::vector<const TBlockDevice *> mountedDevices;
    for (const TMount *m : sorted) {
        const Device dev = deviceOf(*m, Devices);
        const Kind kind = m->Point == "/" ? Kind::Disk : kindOf(*m, dev);
        if (dev.Block) mountedDevices.push_back(dev.Block);
        if (kind == Kind::None) continue;
        const QByteArray fs = fileSystemOf(*m);
        auto [it, added] = byFileSystem.try_emplace(fs);
        if (added) {
            const uint32_t type = kind == Kind::Remote ? DRIVE_REMOTE : dev.Block ? dev.Block->Type : DRIVE_FIXED;
            it->second = {m, {}, type, kind};
            order.push_back(fs);
        } else {
            it->second.Others.push_back(m);
        }
    }
    // Mount-point order within each group, the root file system ahead of all.
    std::vector<const Candidate *> groups[4];
    for (const QByteArray &fs : order) {
        const Candidate &c = byFileSystem[fs];
        const int group = c.First->Point == "/"                                  ? 0
                          : c.What == Kind::Remote                               ? 3
                          : (c.Type == DRIVE_REMOVABLE || c.Type == DRIVE_CDROM) ? 1
                                                                                 : 2;
        groups[group].push_back(&c);
    }
    std::vector<TSystemDrive> drives;
    if (groups[0].empty()) drives.push_back({"/", DRIVE_FIXED, "/", 0, {}});
    const auto byPoint = [](const Candidate *a, const Candidate *b) { return a->First->Point < b->First->Point; };
    for (auto &g : groups) {
        std::sort(g.begin(), g.end(), byPoint);
        for (const Candidate *c : g) drives.push_back(driveOf(*c));
        if (&g != &groups[1]) continue;
        // Optical drives and card readers without a mounted medium.
        for (const TBlockDevice &d : Devices) {
            const bool mounted = std::find(mountedDevices.begin(), mountedDevices.end(), &d) != mountedDevices.end();
            const bool emptyReader = d.Type == DRIVE_REMOVABLE && !d.Media && !d.Virtual;
            if (!mounted && (d.Type == DRIVE_CDROM || emptyReader))
                drives.push_back({QByteArray(), d.Type, "device " + d.Name, 0, {}});
        }
    }
    return drives;
}

} // namespace platform
