/*
 * Converts between Windows-form paths and local paths. LocalPathOf resolves through the drive
 * table; WindowsPathOf canonicalises a local path, picks the closest drive root on its device and
 * maps each name back to UTF-16.
 */
#include "platform/PathMapping.h"

#include "platform/Drives.h"
#include "platform/Names.h"
#include "platform/NativePath.h"

#include <QList>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray realPath(const QByteArray &Path) {
    char buffer[PATH_MAX];
    return ::realpath(Path.constData(), buffer) ? QByteArray(buffer) : QByteArray();
}

bool holds(const QByteArray &Root, const QByteArray &Path) {
    // Root holds Path when they are equal, when Root is "/", or when Root is a prefix ending at a
    // separator: "/a" holds "/a/b" but not "/ab".
    return Path == Root || Root == "/" || (Path.startsWith(Root) && Path.at(Root.size()) == '/');
}

} // namespace

bool LocalPathOf(const QString &WinPath, QByteArray &LocalPath) {
    NativePath p;
    if (!ResolvePath(WinPath, p)) return false;
    LocalPath = p.Full;
    // A drive root's Full ends with a slash ("C:\" gives "/mnt/c/"), which is dropped here, but
    // "/" itself stays.
    if (LocalPath.size() > 1 && LocalPath.endsWith('/')) LocalPath.chop(1);
    return true;
}

QString WindowsPathOf(const QByteArray &LocalPath) {
    const QByteArray path = realPath(LocalPath);
    struct stat target;
    if (path.isEmpty() || ::stat(path.constData(), &target) != 0) return {};
    QChar letter;
    QByteArray best;
    for (const TDriveEntry &d : DriveTable()) {
        const QByteArray root = realPath(d.Root);
        struct stat st;
        if (root.isEmpty() || !holds(root, path) || ::stat(root.constData(), &st) != 0) continue;
        // Among the roots on the target's device that hold it, the longest wins; on a tie the
        // drive listed first is kept.
        if (st.st_dev != target.st_dev || (!best.isEmpty() && root.size() <= best.size())) continue;
        best = root;
        letter = d.Letter;
    }
    if (best.isEmpty()) return {};
    QString out = QString(letter) + QStringLiteral(":\\");
    // Skips the root and the separator after it; a root of "/" has no separator of its own to
    // skip.
    const QByteArray rest = path.mid(best == "/" ? 1 : best.size() + 1);
    for (const QByteArray &name : rest.split('/')) {
        if (name.isEmpty()) continue;
        if (!out.endsWith(u'\\')) out += u'\\';
        out += NativeNameToString(name);
    }
    return out;
}

QString GetModuleFileName() {
    const QByteArray exe = realPath("/proc/self/exe");
    const QString onDrive = WindowsPathOf(exe);
    if (!onDrive.isEmpty() || exe.isEmpty()) return onDrive;
    // On no drive of the table (fixture drives, a mount that is no drive):
    // the program's own folder still reaches its file.
    return QString(ProgramDriveLetter) + QStringLiteral(":\\") + NativeNameToString(exe.mid(exe.lastIndexOf('/') + 1));
}

} // namespace platform
