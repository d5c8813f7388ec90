/*
 * Builds real on-disk fixtures for tests, plus scoped helpers that change process or file-system
 * state and undo it in their destructors. FixtureDir turns off its temporary directory's own
 * removal and deletes the tree itself in two passes. DriveTableScope, ImmutableScope and
 * LoopFileSystem each record in their constructor what their destructor must restore.
 * RunAsUnprivileged forks a child that drops privileges, and WaitUntil polls a condition while
 * pumping the event loop.
 */
#include "Fixture.h"

#include "platform/Drives.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <linux/fs.h>
#include <pwd.h>
#include <stdexcept>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Appends errno's text, so call it right after the failing call, before anything else can change
// errno.
void check(bool ok, const QByteArray &what) {
    if (!ok) throw std::runtime_error((what + ": " + strerror(errno)).toStdString());
}
} // namespace

FixtureDir::FixtureDir() {
    check(FDir.isValid(), "temporary directory");
    // The destructor below removes the tree itself, including folders whose permissions were taken
    // away.
    FDir.setAutoRemove(false);
}

FixtureDir::~FixtureDir() {
    // Runs in post-order (FTW_DEPTH), so a folder's entries are gone before rmdir reaches it as
    // FTW_DP.
    const auto remove = [](const char *path, const struct stat *, int type, FTW *) {
        if (type == FTW_DP)
            ::rmdir(path);
        else
            ::unlink(path);
        return 0;
    };
    // The first pass gives every folder, including unreadable ones (FTW_DNR), mode 0700 so the
    // second pass can list and empty it. FTW_PHYS keeps both passes from following links out of
    // the fixture.
    const auto open = [](const char *path, const struct stat *, int type, FTW *) {
        if (type == FTW_D || type == FTW_DNR) ::chmod(path, 0700);
        return 0;
    };
    ::nftw(Path().constData(), open, 64, FTW_PHYS);
    ::nftw(Path().constData(), remove, 64, FTW_PHYS | FTW_DEPTH);
}

QByteArray FixtureDir::Path(const QByteArray &Relative) const {
    QByteArray p = FDir.path().toLocal8Bit();
    if (!Relative.isEmpty()) p += '/' + Relative;
    return p;
}

// Creates each prefix in turn: "a/b/c" makes "a", then "a/b", then "a/b/c". Existing folders are
// accepted, and empty parts from doubled slashes are skipped.
void FixtureDir::MakeDir(const QByteArray &Relative) const {
    QByteArray sofar;
    for (const QByteArray &part : Relative.split('/')) {
        if (part.isEmpty()) continue;
        sofar += (sofar.isEmpty() ? "" : "/") + part;
        if (::mkdir(Path(sofar).constData(), 0755) != 0 && errno != EEXIST) check(false, "mkdir " + sofar);
    }
}

void FixtureDir::MakeFile(const QByteArray &Relative, int64_t Size) const {
    const qsizetype slash = Relative.lastIndexOf('/');
    // Only runs when slash > 0, so a name at the root makes no folder.
    if (slash > 0) MakeDir(Relative.left(slash));
    const int fd = ::open(Path(Relative).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    check(fd >= 0, "create " + Relative);
    // Together with O_TRUNC, this leaves an existing file at exactly Size bytes.
    check(::ftruncate(fd, Size) == 0, "size " + Relative);
    ::close(fd);
}

void FixtureDir::MakeLink(const QByteArray &Relative, const QByteArray &Target) const {
    check(::symlink(Target.constData(), Path(Relative).constData()) == 0, "symlink " + Relative);
}

bool FixtureDir::Exists(const QByteArray &Relative) const {
    struct stat st;
    // Uses lstat, so a dangling link still counts as existing.
    return ::lstat(Path(Relative).constData(), &st) == 0;
}

int64_t FixtureDir::VolumeBytes() const {
    struct statvfs v;
    check(::statvfs(Path().constData(), &v) == 0, "statvfs");
    // f_frsize is the unit of f_blocks, with f_bsize used when it reads zero. For example, 1000
    // blocks of 4096 bytes give 4096000.
    return int64_t(v.f_blocks) * int64_t(v.f_frsize ? v.f_frsize : v.f_bsize);
}

DriveTableScope::DriveTableScope(const QByteArray &Spec)
    : FPrevious(qgetenv("PELMORA_DRIVES")), FHadPrevious(qEnvironmentVariableIsSet("PELMORA_DRIVES")) {
    qputenv("PELMORA_DRIVES", Spec);
    platform::ReloadDriveTable();
}

DriveTableScope::~DriveTableScope() {
    if (FHadPrevious)
        qputenv("PELMORA_DRIVES", FPrevious);
    else
        qunsetenv("PELMORA_DRIVES");
    platform::ReloadDriveTable();
}

namespace {
bool setImmutable(const QByteArray &path, bool on) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The read-modify-write keeps the other inode flags. If the read fails, the write is skipped.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}
} // namespace

ImmutableScope::ImmutableScope(const QByteArray &NativePath) : FPath(NativePath), FApplied(setImmutable(FPath, true)) {}

ImmutableScope::~ImmutableScope() {
    if (FApplied) setImmutable(FPath, false);
}

bool EnterPrivateMountNamespace() {
    // Once per process: threads made since (the scan pool's) stay in the
    // namespace they were made in, so a second one would hide its mounts from them.
    static const bool entered =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}

LoopFileSystem::LoopFileSystem(const QByteArray &Image, const QByteArray &MountPoint) : FMountPoint(MountPoint) {
    ::mkdir(MountPoint.constData(), 0755);
    const QByteArray make = "truncate -s 16M '" + Image + "' && mkfs.ext4 -q -F '" + Image + "' && mount -o loop '" +
                            Image + "' '" + MountPoint + "'";
    FMounted = std::system(make.constData()) == 0;
}

LoopFileSystem::~LoopFileSystem() {
    // The lazy detach cannot fail on a busy mount. Unmount uses a plain unmount so it can report a
    // refusal.
    if (FMounted) ::umount2(FMountPoint.constData(), MNT_DETACH);
}

bool LoopFileSystem::Unmount() {
    if (!FMounted) return true;
    if (::umount2(FMountPoint.constData(), 0) != 0) return false;
    FMounted = false;
    return true;
}

int RunAsUnprivileged(const std::function<int()> &Body) {
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Sets the group first, because after setuid the process could no longer change it.
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) _exit(126);
        // _exit skips the handlers inherited from the parent. Only the low 8 bits of Body's result
        // reach the parent.
        _exit(Body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal yields 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

bool WaitUntil(const std::function<bool()> &Done, int TimeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!Done() && t.elapsed() < TimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // Checks once more, so a condition met at the deadline still counts.
    return Done();
}
