#include "FileSystem.h"

#include "Errors.h"
#include "Names.h"
#include "NativePath.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

int failCode(uint32_t code) {
    SetLastError(code);
    return int(code);
}

constexpr qsizetype maxPattern = 260; // MAX_PATH, counted with its terminating NUL

struct SearchState {
    DIR *Dir = nullptr;
    dev_t Device = 0;       // the listed folder's file system
    struct statx Self {};   // the listed folder, reported as "." and ".."
    int DotsLeft = 0;       // "." and ".." still to report (none at a drive root)
    uint32_t Exclude = 0;
    bool Single = false;    // a lookup of one exact name: nothing follows
};

FileTime fileTime(const statx_timestamp &t) {
    constexpr int64_t epochDelta = 11644473600LL; // seconds from 1601 to 1970
    return FileTime((t.tv_sec + epochDelta) * 10000000LL + t.tv_nsec / 100);
}

constexpr unsigned statxMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME |
                               STATX_CTIME | STATX_BTIME;

bool statEntry(int dirFd, const char *name, struct statx &st, int flags = AT_SYMLINK_NOFOLLOW) {
    return ::statx(dirFd, name, flags | AT_NO_AUTOMOUNT, statxMask, &st) == 0;
}

dev_t deviceOf(const struct statx &st) { return makedev(st.stx_dev_major, st.stx_dev_minor); }

// Windows attributes of an entry of a folder on file system folderDevice.
uint32_t attributesOf(int dirFd, const char *name, const struct statx &st, dev_t folderDevice) {
    uint32_t attr;
    if (S_ISLNK(st.stx_mode)) {
        struct statx target;
        attr = faReparsePoint;
        if (statEntry(dirFd, name, target, 0) && S_ISDIR(target.stx_mode)) attr |= faDirectory;
    } else if (S_ISDIR(st.stx_mode)) {
        attr = faDirectory;
        if (deviceOf(st) != folderDevice) attr |= faReparsePoint; // another file system is mounted here
    } else {
        attr = faArchive;
        if (!(st.stx_mode & S_IWUSR)) attr |= faReadOnly;
    }
    if (name[0] == '.' && !(name[1] == 0 || (name[1] == '.' && name[2] == 0))) attr |= faHidden;
    return attr;
}

void fill(TSearchRec &F, const char *name, size_t length, const struct statx &st, uint32_t attr) {
    F.FindData.cFileName = QString(); // drop the share so that Name keeps its buffer
    F.Name.resize(0);
    AppendNativeName(F.Name, name, length);
    const bool plainFile = !(attr & (faDirectory | faReparsePoint));
    F.Size = plainFile ? int64_t(st.stx_size) : 0; // links and folders weigh nothing
    F.Attr = attr;
    F.FindData.dwFileAttributes = attr;
    F.FindData.nFileSize = uint64_t(F.Size);
    F.FindData.ftLastWriteTime = fileTime(st.stx_mtime);
    F.FindData.ftLastAccessTime = fileTime(st.stx_atime);
    F.FindData.ftCreationTime = fileTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    F.FindData.cFileName = F.Name;
}

// Next entry whose attributes pass the mask; 0 or an error code.
int advance(TSearchRec &F) {
    auto *s = static_cast<SearchState *>(F.FindHandle);
    if (!s) return failCode(ERROR_INVALID_PARAMETER);
    while (s->DotsLeft > 0) {
        const bool dot = s->DotsLeft-- == 2;
        const uint32_t attr = attributesOf(AT_FDCWD, dot ? "." : "..", s->Self, s->Device);
        if (attr & s->Exclude) continue;
        fill(F, "..", dot ? 1 : 2, s->Self, attr);
        return 0;
    }
    if (!s->Single) {
        const int dirFd = ::dirfd(s->Dir);
        for (;;) {
            errno = 0;
            const dirent *e = ::readdir(s->Dir);
            if (!e) {
                if (errno != 0) return int(SetLastErrorFromErrno(errno));
                break;
            }
            const char *n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
            struct statx st;
            if (!statEntry(dirFd, n, st)) continue; // vanished since it was listed
            const uint32_t attr = attributesOf(dirFd, n, st, s->Device);
            if (attr & s->Exclude) continue;
            fill(F, n, strlen(n), st, attr);
            return 0;
        }
    }
    SetLastError(ERROR_NO_MORE_FILES);
    return int(ERROR_NO_MORE_FILES);
}

// The folder that holds a path, opened safely, and the path's last name.
struct Located {
    int ParentFd = -1;
    QByteArray Name;
    ~Located() {
        if (ParentFd >= 0) ::close(ParentFd);
    }
};

bool locate(const QString &Path, Located &L) {
    NativePath p;
    if (!ResolvePath(Path, p)) return false;
    if (p.IsRoot) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const qsizetype slash = p.Relative.lastIndexOf('/');
    L.Name = p.Relative.mid(slash + 1);
    NativePath parent = p;
    parent.Relative = slash < 0 ? QByteArray(".") : p.Relative.left(slash);
    L.ParentFd = OpenFolderBeneath(parent);
    if (L.ParentFd < 0) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool fail(int err) {
    SetLastErrorFromErrno(err);
    return false;
}

bool failWith(uint32_t code) {
    SetLastError(code);
    return false;
}

} // namespace

int32_t TSearchRec::Time() const {
    const int64_t unixSeconds = int64_t(FindData.ftLastWriteTime / 10000000ULL) - 11644473600LL;
    const time_t t = time_t(unixSeconds);
    struct tm lt;
    if (!localtime_r(&t, &lt) || lt.tm_year < 80) return 0;
    return int32_t(((lt.tm_year - 80) << 25) | ((lt.tm_mon + 1) << 21) | (lt.tm_mday << 16) |
                   (lt.tm_hour << 11) | (lt.tm_min << 5) | (lt.tm_sec / 2));
}

int FindFirst(const QString &Pattern, uint32_t Attr, TSearchRec &F) {
    F.FindHandle = nullptr;
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    if (Pattern.size() + 1 > maxPattern) return failCode(ERROR_FILENAME_EXCED_RANGE);
    NativePath p;
    if (!ResolvePath(Pattern, p)) return int(GetLastError());
    const bool listAll = p.LastName == u"*.*" || p.LastName == u"*";
    if (!listAll && (p.LastName.contains(u'*') || p.LastName.contains(u'?')))
        return failCode(ERROR_INVALID_NAME);

    auto *s = new SearchState;
    s->Exclude = F.ExcludeAttr;
    F.FindHandle = s;
    int result = 0;
    if (listAll) {
        NativePath folder = p;
        const qsizetype slash = p.Relative.lastIndexOf('/');
        folder.Relative = slash < 0 ? QByteArray(".") : p.Relative.left(slash);
        folder.IsRoot = slash < 0;
        const int fd = OpenFolderBeneath(folder);
        if (fd < 0) {
            result = errno == ENOMEDIUM ? int(GetLastError()) : int(SetLastErrorFromErrno(errno));
        } else if (!statEntry(fd, "", s->Self, AT_EMPTY_PATH) || !(s->Dir = ::fdopendir(fd))) {
            result = int(SetLastErrorFromErrno(errno));
            ::close(fd);
        } else {
            s->Device = deviceOf(s->Self);
            s->DotsLeft = folder.IsRoot ? 0 : 2; // a drive's root lists no "." and ".."
        }
    } else {
        Located l;
        struct statx st, parent;
        s->Single = true;
        if (!locate(Pattern, l)) {
            result = int(GetLastError());
        } else if (!statEntry(l.ParentFd, l.Name.constData(), st) ||
                   !statEntry(l.ParentFd, "", parent, AT_EMPTY_PATH)) {
            result = int(SetLastErrorFromErrno(errno));
        } else {
            const uint32_t attr = attributesOf(l.ParentFd, l.Name.constData(), st, deviceOf(parent));
            if (attr & s->Exclude) result = failCode(ERROR_FILE_NOT_FOUND);
            else fill(F, l.Name.constData(), size_t(l.Name.size()), st, attr);
            return result ? (FindClose(F), result) : 0;
        }
    }
    if (result == 0) result = advance(F);
    if (result != 0) {
        FindClose(F);
        // An empty listing reads as "no such file", as Windows has it.
        if (result == int(ERROR_NO_MORE_FILES)) result = failCode(ERROR_FILE_NOT_FOUND);
    }
    return result;
}

int FindNext(TSearchRec &F) { return advance(F); }

void FindClose(TSearchRec &F) {
    auto *s = static_cast<SearchState *>(F.FindHandle);
    if (!s) return;
    if (s->Dir) ::closedir(s->Dir);
    delete s;
    F.FindHandle = nullptr;
}

uint32_t GetFileAttributes(const QString &Path) {
    NativePath p;
    if (!ResolvePath(Path, p)) return INVALID_FILE_ATTRIBUTES;
    if (p.IsRoot) {
        const int fd = OpenFolderBeneath(p);
        if (fd < 0) {
            SetLastErrorFromErrno(errno);
            return INVALID_FILE_ATTRIBUTES;
        }
        ::close(fd);
        return faDirectory;
    }
    Located l;
    struct statx st, parent;
    if (!locate(Path, l)) return INVALID_FILE_ATTRIBUTES;
    if (!statEntry(l.ParentFd, l.Name.constData(), st) || !statEntry(l.ParentFd, "", parent, AT_EMPTY_PATH)) {
        SetLastErrorFromErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    SetLastError(ERROR_SUCCESS);
    return attributesOf(l.ParentFd, l.Name.constData(), st, deviceOf(parent));
}

int FileSetAttr(const QString &Path, uint32_t Attr) {
    Located l;
    struct statx st;
    if (!locate(Path, l)) return int(GetLastError());
    if (!statEntry(l.ParentFd, l.Name.constData(), st)) return int(SetLastErrorFromErrno(errno));
    if (S_ISLNK(st.stx_mode)) return 0; // a link has no attributes of its own to change
    mode_t mode = st.stx_mode & 07777;
    mode = (Attr & faReadOnly) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    if (::fchmodat(l.ParentFd, l.Name.constData(), mode, 0) != 0) return int(SetLastErrorFromErrno(errno));
    SetLastError(ERROR_SUCCESS);
    return 0;
}

bool DeleteFile(const QString &Path) {
    Located l;
    struct statx st, target;
    if (!locate(Path, l)) return false;
    if (!statEntry(l.ParentFd, l.Name.constData(), st)) return fail(errno);
    if (S_ISDIR(st.stx_mode)) return failWith(ERROR_ACCESS_DENIED);
    if (S_ISLNK(st.stx_mode)) {
        // A link to a folder is removed as a folder, as on Windows.
        if (statEntry(l.ParentFd, l.Name.constData(), target, 0) && S_ISDIR(target.stx_mode))
            return failWith(ERROR_ACCESS_DENIED);
    } else if (!(st.stx_mode & S_IWUSR)) {
        return failWith(ERROR_ACCESS_DENIED); // read-only files are kept until the bit is cleared
    }
    if (::unlinkat(l.ParentFd, l.Name.constData(), 0) != 0) return fail(errno);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool RemoveDirectory(const QString &Path) {
    Located l;
    struct statx st, target;
    if (!locate(Path, l)) return false;
    if (!statEntry(l.ParentFd, l.Name.constData(), st)) return fail(errno);
    int rc;
    if (S_ISLNK(st.stx_mode)) {
        // Only the link goes; what it points at is never touched.
        if (!statEntry(l.ParentFd, l.Name.constData(), target, 0) || !S_ISDIR(target.stx_mode))
            return failWith(ERROR_DIRECTORY);
        rc = ::unlinkat(l.ParentFd, l.Name.constData(), 0);
    } else if (S_ISDIR(st.stx_mode)) {
        rc = ::unlinkat(l.ParentFd, l.Name.constData(), AT_REMOVEDIR);
        if (rc != 0 && errno == EEXIST) errno = ENOTEMPTY;
    } else {
        return failWith(ERROR_DIRECTORY);
    }
    if (rc != 0) return fail(errno);
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
