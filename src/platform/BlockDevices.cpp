/*
 * Lists the kernel's block devices from a /sys/block-style tree. Each device folder's "dev" file
 * gives its device number, and subfolders holding a "partition" file add partitions after the
 * whole device. Small sysfs values are read as trimmed text. The drive type comes from the
 * device's major number, SCSI type, removable flag and the bus path its folder resolves to.
 */
#include "platform/BlockDevices.h"

#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/sysmacros.h>

namespace platform {

namespace {

constexpr unsigned scsiOpticalMajor = 11;
constexpr char scsiTypeOptical[] = "5";

QByteArray readValue(const QString &Path) {
    QFile f(Path);
    // At most 256 bytes are read; a file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.read(256).trimmed() : QByteArray();
}

bool parseDevice(const QByteArray &Text, dev_t &Out) {
    const qsizetype colon = Text.indexOf(':');
    bool majorOk = false, minorOk = false;
    const unsigned major = Text.left(colon).toUInt(&majorOk), minor = Text.mid(colon + 1).toUInt(&minorOk);
    // Text "8:16" gives makedev(8, 16); no colon or a part that is not a number fails.
    if (colon < 0 || !majorOk || !minorOk) return false;
    Out = makedev(major, minor);
    return true;
}

uint32_t typeOf(const QString &Dir, dev_t Device) {
    // The optical test comes first, so an optical drive on USB is still DRIVE_CDROM.
    if (major(Device) == scsiOpticalMajor || readValue(Dir + "/device/type") == scsiTypeOptical) return DRIVE_CDROM;
    // The device's place in the device tree names the bus it hangs on.
    const QString where = QFileInfo(Dir).canonicalFilePath();
    if (readValue(Dir + "/removable") == "1" || where.contains(u"/usb") || where.contains(u"/mmc"))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

} // namespace

std::vector<TBlockDevice> ReadBlockDevices(const QByteArray &SysBlock) {
    std::vector<TBlockDevice> devices;
    const QDir root(QFile::decodeName(SysBlock));
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const QString dir = root.filePath(name);
        TBlockDevice d;
        dev_t device;
        // A folder without a readable device number is left out entirely.
        if (!parseDevice(readValue(dir + "/dev"), device)) continue;
        d.Name = QFile::encodeName(name);
        d.Devices.push_back(device);
        d.Names.push_back(d.Name);
        d.Loop = name.startsWith(u"loop");
        d.Virtual = d.Loop || QFileInfo(dir).canonicalFilePath().contains(u"/devices/virtual/");
        d.Type = typeOf(dir, device);
        // Only a size of exactly "0" means no medium; an unreadable size counts as media present.
        d.Media = readValue(dir + "/size") != "0";
        for (const QString &part : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!QFile::exists(dir + '/' + part + "/partition")) continue;
            if (!parseDevice(readValue(dir + '/' + part + "/dev"), device)) continue;
            d.Devices.push_back(device);
            d.Names.push_back(QFile::encodeName(part));
        }
        devices.push_back(std::move(d));
    }
    return devices;
}

} // namespace platform
