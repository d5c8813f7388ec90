#include "Drives.h"

#include "Errors.h"
#include "NativePath.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

using Table = std::vector<std::shared_ptr<const DriveRoot>>;

std::mutex tableLock;
std::shared_ptr<const Table> currentTable;

std::shared_ptr<const DriveRoot> makeRoot(QChar letter, QByteArray root, uint32_t type) {
    auto d = std::make_shared<DriveRoot>();
    d->Entry = {letter, std::move(root), type};
    return d;
}

Table tableFromVariable(const QString &spec) {
    Table t;
    for (const QString &item : spec.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq != 1 || !item.at(0).isLetter()) continue;
        const QChar letter = item.at(0).toUpper();
        QString folder = item.mid(2);
        uint32_t type = DRIVE_FIXED;
        const qsizetype comma = folder.lastIndexOf(u',');
        if (comma >= 0) {
            bool ok = false;
            const uint32_t n = folder.mid(comma + 1).toUInt(&ok);
            if (ok && n <= DRIVE_RAMDISK) {
                type = n;
                folder.truncate(comma);
            }
        }
        if (folder.isEmpty() || letter.unicode() > u'Z') continue;
        const bool taken = std::any_of(t.begin(), t.end(), [&](const auto &d) { return d->Entry.Letter == letter; });
        if (!taken) t.push_back(makeRoot(letter, QFile::encodeName(folder), type));
    }
    return t;
}

// Mount points that hold system state rather than user data.
bool isSystemMountPoint(const QByteArray &mp) {
    for (const char *prefix : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"})
        if (mp == prefix || mp.startsWith(QByteArray(prefix) + '/')) return true;
    return false;
}

uint32_t blockDeviceType(const QByteArray &majMin) {
    if (majMin.startsWith("11:")) return DRIVE_CDROM; // SCSI optical drives
    for (const char *rel : {"/removable", "/../removable"}) {
        QFile f(QStringLiteral("/sys/dev/block/") + QString::fromLatin1(majMin) + QString::fromLatin1(rel));
        if (f.open(QIODevice::ReadOnly)) return f.readAll().trimmed() == "1" ? DRIVE_REMOVABLE : DRIVE_FIXED;
    }
    return DRIVE_FIXED;
}

// Undoes the octal escapes of /proc/self/mountinfo.
QByteArray unescapeMountField(const QByteArray &s) {
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            out.append(char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
            i += 3;
        } else {
            out.append(s[i]);
        }
    }
    return out;
}

Table tableFromMounts() {
    Table t;
    t.push_back(makeRoot(u'C', "/", DRIVE_FIXED));
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly)) return t;
    struct Mount { QByteArray point, majMin; };
    std::vector<Mount> mounts;
    QList<QByteArray> seen;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (dash < 6 || dash + 2 >= fields.size()) continue;
        const QByteArray majMin = fields[2], point = unescapeMountField(fields[4]);
        const QByteArray source = fields[dash + 2];
        if (point == "/") { seen.append(majMin); continue; }
        if (!source.startsWith("/dev/") || source.startsWith("/dev/loop") || isSystemMountPoint(point)) continue;
        mounts.push_back({point, majMin});
    }
    std::sort(mounts.begin(), mounts.end(), [](const Mount &a, const Mount &b) { return a.point < b.point; });
    char16_t letter = u'D';
    for (const Mount &m : mounts) {
        if (seen.contains(m.majMin) || letter > u'Z') continue; // a bind mount of a drive already listed
        seen.append(m.majMin);
        t.push_back(makeRoot(QChar(letter++), m.point, blockDeviceType(m.majMin)));
    }
    return t;
}

std::shared_ptr<const Table> table() {
    std::lock_guard g(tableLock);
    if (!currentTable) {
        const QByteArray spec = qgetenv("PELMORA_DRIVES");
        Table t = spec.isNull() ? tableFromMounts() : tableFromVariable(QString::fromLocal8Bit(spec));
        std::sort(t.begin(), t.end(), [](const auto &a, const auto &b) { return a->Entry.Letter < b->Entry.Letter; });
        currentTable = std::make_shared<const Table>(std::move(t));
    }
    return currentTable;
}

} // namespace

std::shared_ptr<const DriveRoot> FindDrive(QChar letter) {
    const auto t = table();
    const QChar up = letter.toUpper();
    for (const auto &d : *t)
        if (d->Entry.Letter == up) return d;
    return nullptr;
}

std::vector<TDriveEntry> DriveTable() {
    std::vector<TDriveEntry> out;
    for (const auto &d : *table()) out.push_back(d->Entry);
    return out;
}

void ReloadDriveTable() {
    std::lock_guard g(tableLock);
    currentTable.reset();
}

QString DriveFolder(QChar Letter) {
    const auto d = FindDrive(Letter);
    return d ? QFile::decodeName(d->Entry.Root) : QString();
}

uint32_t GetLogicalDriveStrings(uint32_t BufferLength, char16_t *Buffer) {
    const auto t = table();
    const uint32_t needed = uint32_t(t->size()) * 4 + 1;
    if (t->empty()) {
        if (Buffer && BufferLength > 0) Buffer[0] = 0;
        return 0;
    }
    if (!Buffer || BufferLength < needed) return needed;
    char16_t *p = Buffer;
    for (const auto &d : *t) {
        *p++ = d->Entry.Letter.unicode();
        *p++ = u':';
        *p++ = u'\\';
        *p++ = 0;
    }
    *p = 0;
    return needed - 1;
}

uint32_t GetDriveType(const QString &RootPathName) {
    if (RootPathName.size() < 2 || RootPathName.at(1) != u':') return DRIVE_NO_ROOT_DIR;
    const auto d = FindDrive(RootPathName.at(0));
    return d ? d->Entry.Type : DRIVE_NO_ROOT_DIR;
}

bool GetDiskFreeSpaceEx(const QString &DirectoryName, uint64_t *FreeBytesAvailable,
                        uint64_t *TotalNumberOfBytes, uint64_t *TotalNumberOfFreeBytes) {
    NativePath p;
    if (!ResolvePath(DirectoryName, p)) return false;
    const int fd = p.IsRoot ? OpenDriveRoot(*p.Drive) : OpenFolderBeneath(p);
    if (fd < 0) {
        if (!p.IsRoot) SetLastErrorFromErrno(errno);
        return false;
    }
    struct statvfs v;
    const int rc = ::fstatvfs(fd, &v);
    const int err = errno;
    ::close(fd);
    if (rc != 0) {
        SetLastErrorFromErrno(err);
        return false;
    }
    const uint64_t unit = v.f_frsize ? v.f_frsize : v.f_bsize;
    if (FreeBytesAvailable) *FreeBytesAvailable = uint64_t(v.f_bavail) * unit;
    if (TotalNumberOfBytes) *TotalNumberOfBytes = uint64_t(v.f_blocks) * unit;
    if (TotalNumberOfFreeBytes) *TotalNumberOfFreeBytes = uint64_t(v.f_bfree) * unit;
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
