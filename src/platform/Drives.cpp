/*
 * Builds and caches the drive-letter table, either from PELMORA_DRIVES or from the system's
 * mounted block-device drives, under one mutex. table() builds it on first use after a reload and
 * hands out a shared pointer, so a caller keeps a consistent table while another thread reloads.
 * ReloadDriveTable only drops the cache and keeps it as the previous table, from which the next
 * build takes existing letters. The Windows-style queries (letter strings, drive type, free space)
 * all go through this table.
 */
#include "platform/Drives.h"

#include "platform/Errors.h"
#include "platform/FolderDrives.h"
#include "platform/NativePath.h"
#include "platform/SystemDrives.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <mutex>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

using Table = std::vector<std::shared_ptr<const DriveRoot>>;

std::mutex tableLock;
std::shared_ptr<const Table> currentTable;
// The table before the last reload: drives still there keep their letters.
std::shared_ptr<const Table> previousTable;

std::shared_ptr<DriveRoot> makeRoot(QChar letter, QByteArray root, uint32_t type) {
    return MakeDriveRoot({letter, std::move(root), type});
}

Table tableFromVariable(const QString &spec) {
    Table t;
    for (const QString &item : spec.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        // The letter must stand alone before '=' at index 1; letters beyond 'Z' are dropped below.
        if (eq != 1 || !item.at(0).isLetter()) continue;
        const QChar letter = item.at(0).toUpper();
        QString folder = item.mid(2);
        uint32_t type = DRIVE_FIXED;
        const qsizetype comma = folder.lastIndexOf(u',');
        // "E=/mnt/cd,5" sets type 5 with folder "/mnt/cd"; a tail that is not a number up to
        // DRIVE_RAMDISK stays part of the folder, so "T=/a,x" is the fixed drive "/a,x".
        if (comma >= 0) {
            bool ok = false;
            const uint32_t n = folder.mid(comma + 1).toUInt(&ok);
            if (ok && n <= DRIVE_RAMDISK) {
                type = n;
                folder.truncate(comma);
            }
        }
        if (folder.isEmpty() || letter.unicode() > u'Z') continue;
        // When a letter repeats, its first entry wins.
        const bool taken = std::any_of(t.begin(), t.end(), [&](const auto &d) { return d->Entry.Letter == letter; });
        if (!taken) t.push_back(makeRoot(letter, QFile::encodeName(folder), type));
    }
    return t;
}

// The letter a drive of Identity had in Table, if any (never C, which is
// the root file system's whatever it is).
QChar letterIn(const Table *Table, const QByteArray &Identity) {
    // Null on the first build, when no earlier table exists.
    if (!Table) return {};
    for (const auto &d : *Table)
        if (d->Identity == Identity && d->Entry.Letter != u'C' && d->Entry.Letter.unicode() <= u'Z')
            return d->Entry.Letter;
    return {};
}

// The system's drives; a drive that was in Previous keeps its letter, new
// ones take the free letters from D in the table's order.
Table tableFromSystem(const Table *Previous) {
    Table t;
    std::vector<bool> taken(26, false);
    const auto use = [&](QChar letter, const TSystemDrive &d) {
        taken[letter.unicode() - u'A'] = true;
        auto root = makeRoot(letter, d.Root, d.Type);
        root->Identity = d.Identity;
        root->MountId = d.MountId;
        root->JoinedMounts = d.JoinedMounts;
        t.push_back(std::move(root));
    };
    const std::vector<TSystemDrive> drives = SystemDrives(ReadMountInfo(), ReadBlockDevices());
    std::vector<const TSystemDrive *> unlettered;
    for (const TSystemDrive &d : drives) {
        // The first system drive always gets C.
        if (&d == &drives.front()) {
            use(u'C', d);
            continue;
        }
        const QChar kept = letterIn(Previous, d.Identity);
        // A kept letter is used only if no drive took it before in this pass.
        if (!kept.isNull() && !taken[kept.unicode() - u'A'])
            use(kept, d);
        else
            unlettered.push_back(&d);
    }
    // Example: C taken, a known drive kept E, and a new drive comes first in unlettered, so it
    // gets D; drives past Z get no letter and are dropped.
    char16_t next = u'D';
    for (const TSystemDrive *d : unlettered) {
        while (next <= u'Z' && taken[next - u'A']) ++next;
        if (next > u'Z') break;
        use(QChar(next), *d);
    }
    return t;
}

std::shared_ptr<const Table> table() {
    std::lock_guard g(tableLock);
    if (!currentTable) {
        // An unset variable reads as null; a set but empty one still replaces the system drives.
        const QByteArray spec = qgetenv("PELMORA_DRIVES");
        Table t =
            spec.isNull() ? tableFromSystem(previousTable.get()) : tableFromVariable(QString::fromLocal8Bit(spec));
        AddFolderDrives(t);
        // Sorted so that enumeration, and with it GetLogicalDriveStrings, runs in letter order.
        std::sort(t.begin(), t.end(), [](const auto &a, const auto &b) { return a->Entry.Letter < b->Entry.Letter; });
        currentTable = std::make_shared<const Table>(std::move(t));
    }
    return currentTable;
}

} // namespace

std::shared_ptr<const DriveRoot> FindDrive(QChar letter) {
    if (letter == ProgramDriveLetter) {
        // Built once per process: "/usr/bin/app" gives "/usr/bin", and "/app" or a failed realpath
        // gives "/".
        static const std::shared_ptr<const DriveRoot> program = [] {
            char exe[PATH_MAX];
            QByteArray folder = ::realpath("/proc/self/exe", exe) ? QByteArray(exe) : QByteArray("/");
            folder.truncate(std::max<qsizetype>(folder.lastIndexOf('/'), 1));
            return makeRoot(ProgramDriveLetter, folder, DRIVE_FIXED);
        }();
        return program;
    }
    const auto t = table();
    // Other letters match case-insensitively.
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
    if (currentTable) previousTable = std::move(currentTable);
    currentTable.reset();
}

QString DriveFolder(QChar Letter) {
    const auto d = FindDrive(Letter);
    return d ? QFile::decodeName(d->Entry.Root) : QString();
}

uint32_t GetLogicalDriveStrings(uint32_t BufferLength, char16_t *Buffer) {
    const auto t = table();
    // Four characters per drive plus the closing NUL: three drives need 13, fill 12, then the
    // final NUL, and return 12.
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
    // Only the colon is checked, so "c:" and "C:\" both work.
    if (RootPathName.size() < 2 || RootPathName.at(1) != u':') return DRIVE_NO_ROOT_DIR;
    const auto d = FindDrive(RootPathName.at(0));
    return d ? d->Entry.Type : DRIVE_NO_ROOT_DIR;
}

bool GetDiskFreeSpaceEx(const QString &DirectoryName, uint64_t *FreeBytesAvailable, uint64_t *TotalNumberOfBytes,
                        uint64_t *TotalNumberOfFreeBytes) {
    NativePath p;
    if (!ResolvePath(DirectoryName, p)) return false;
    const int fd = p.IsRoot ? OpenDriveRoot(*p.Drive) : OpenFolderBeneath(p);
    if (fd < 0) {
        if (!p.IsRoot) SetLastErrorFromErrno(errno);
        return false;
    }
    struct statvfs v;
    const int rc = ::fstatvfs(fd, &v);
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (rc != 0) {
        SetLastErrorFromErrno(err);
        return false;
    }
    // The fragment size is the unit, falling back to the block size when it is 0: 1000 free
    // fragments of 4096 bytes give 4096000.
    const uint64_t unit = v.f_frsize ? v.f_frsize : v.f_bsize;
    if (FreeBytesAvailable) *FreeBytesAvailable = uint64_t(v.f_bavail) * unit;
    if (TotalNumberOfBytes) *TotalNumberOfBytes = uint64_t(v.f_blocks) * unit;
    if (TotalNumberOfFreeBytes) *TotalNumberOfFreeBytes = uint64_t(v.f_bfree) * unit;
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
