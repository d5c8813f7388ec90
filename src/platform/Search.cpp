// FindFirst / FindNext / FindClose over getdents64.
//
// A folder is usually listed while its parent's listing is still open on the
// same thread (the scan recurses), so it is opened relative to the parent's
// descriptor: one name to look up instead of the whole path.

#include "platform/Entries.h"
#include "platform/Errors.h"
#include "platform/Names.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <utility>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype maxPattern = 260; // MAX_PATH, counted with its terminating NUL
constexpr size_t bufferSize = 32 * 1024;

struct SearchState {
    int Fd = -1;
    std::unique_ptr<char[]> Buffer;
    size_t Pos = 0, End = 0;
    struct statx Self {};                   // the listed folder, reported as "." and ".."
    std::shared_ptr<const DriveRoot> Drive; // the drive it lies on
    int DotsLeft = 0;                       // "." and ".." still to report (none at a drive root)
    uint32_t Exclude = 0;
    bool Single = false; // a lookup of one exact name: nothing follows
    QString Folder;      // the Windows folder listed, with its closing backslash
};

// Listing buffers kept for reuse, and the searches open on this thread.
thread_local std::vector<std::unique_ptr<char[]>> spareBuffers;
thread_local std::vector<SearchState *> openSearches;

std::unique_ptr<char[]> takeBuffer() {
    if (spareBuffers.empty()) return std::make_unique<char[]>(bufferSize);
    auto b = std::move(spareBuffers.back());
    spareBuffers.pop_back();
    return b;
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
    F.FindData.ftLastWriteTime = ToFileTime(st.stx_mtime);
    F.FindData.ftLastAccessTime = ToFileTime(st.stx_atime);
    F.FindData.ftCreationTime = ToFileTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    F.FindData.cFileName = F.Name;
    F.AllocatedSize = AllocatedBytes(st);
    F.NumberOfLinks = (st.stx_mask & STATX_NLINK) ? st.stx_nlink : 1;
    F.VolumeSerialNumber = DeviceOf(st);
    F.FileIndex = st.stx_ino;
    F.UnixMode = st.stx_mode;
    F.Unexamined = false;
}

// An entry whose name was listed but which could not be examined: a folder
// or a file by the listing's word, with nothing else known.
uint32_t unexaminedAttributes(const dirent64 &e) {
    const uint32_t attr = e.d_type == DT_DIR ? faDirectory : faArchive;
    return e.d_name[0] == '.' ? attr | faHidden : attr;
}

void fillUnexamined(TSearchRec &F, const dirent64 &e, uint32_t attr) {
    struct statx none {};
    fill(F, e.d_name, strlen(e.d_name), none, attr);
    F.NumberOfLinks = 1;
    F.Unexamined = true;
}

// Next entry whose attributes pass the mask; 0 or an error code.
int advance(TSearchRec &F) {
    auto *s = static_cast<SearchState *>(F.FindHandle);
    if (!s) return FailCode(ERROR_INVALID_PARAMETER);
    while (s->DotsLeft > 0) {
        const bool dot = s->DotsLeft-- == 2;
        const uint32_t attr = AttributesOf(AT_FDCWD, dot ? "." : "..", s->Self, s->Self, s->Drive.get());
        if (attr & s->Exclude) continue;
        fill(F, "..", dot ? 1 : 2, s->Self, attr);
        return 0;
    }
    while (!s->Single) {
        if (s->Pos >= s->End) {
            const ssize_t n = ::getdents64(s->Fd, s->Buffer.get(), bufferSize);
            if (n < 0) return int(SetLastErrorFromErrno(errno));
            if (n == 0) break;
            s->Pos = 0;
            s->End = size_t(n);
        }
        const auto *e = reinterpret_cast<const dirent64 *>(s->Buffer.get() + s->Pos);
        s->Pos += e->d_reclen;
        if (IsDotsName(e->d_name)) continue;
        struct statx st;
        if (!StatEntry(s->Fd, e->d_name, st)) {
            if (errno == ENOENT) continue; // vanished since it was listed
            const uint32_t attr = unexaminedAttributes(*e);
            if (attr & s->Exclude) continue;
            fillUnexamined(F, *e, attr);
            return 0;
        }
        const uint32_t attr = AttributesOf(s->Fd, e->d_name, st, s->Self, s->Drive.get());
        if (attr & s->Exclude) continue;
        fill(F, e->d_name, strlen(e->d_name), st, attr);
        return 0;
    }
    return FailCode(ERROR_NO_MORE_FILES);
}

// Opens Folder (ending with a backslash) beneath a listing open on this
// thread when one lists its parent, and takes that listing's drive; -2 when
// none does.
int openBesideParent(const QString &Folder, std::shared_ptr<const DriveRoot> &Drive) {
    const qsizetype cut = Folder.lastIndexOf(u'\\', Folder.size() - 2);
    if (cut < 0) return -2;
    const QStringView parent = QStringView(Folder).left(cut + 1);
    const QStringView name = QStringView(Folder).sliced(cut + 1, Folder.size() - cut - 2);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')) return -2;
    for (auto it = openSearches.rbegin(); it != openSearches.rend(); ++it) {
        if ((*it)->Folder != parent) continue;
        QByteArray native;
        if (!AppendStringAsNative(native, name)) return -2;
        Drive = (*it)->Drive;
        return OpenBeneath(Drive.get(), (*it)->Fd, native.constData());
    }
    return -2;
}

// Opens the listing of Folder (ending with a backslash); 0 or an error code.
int openListing(SearchState &s, const QString &Folder) {
    int fd = openBesideParent(Folder, s.Drive);
    bool root = false;
    if (fd == -2) {
        NativePath p;
        if (!ResolvePath(Folder, p)) return int(GetLastError());
        root = p.IsRoot;
        s.Drive = p.Drive;
        fd = OpenFolderBeneath(p);
        if (fd < 0 && errno == ENOMEDIUM) return int(GetLastError());
    }
    if (fd < 0) return int(SetLastErrorFromErrno(errno));
    s.Fd = fd;
    if (!StatEntry(fd, "", s.Self, AT_EMPTY_PATH)) return int(SetLastErrorFromErrno(errno));
    s.DotsLeft = root ? 0 : 2; // a drive's root lists no "." and ".."
    s.Buffer = takeBuffer();
    s.Folder = Folder;
    openSearches.push_back(&s);
    return 0;
}

// One exact name instead of a listing; 0 or an error code.
int lookUp(SearchState &s, const QString &Path, TSearchRec &F) {
    s.Single = true;
    Located l;
    struct statx st, parent;
    if (!Locate(Path, l)) return int(GetLastError());
    if (!StatEntry(l.ParentFd, l.Name.constData(), st) || !StatEntry(l.ParentFd, "", parent, AT_EMPTY_PATH))
        return int(SetLastErrorFromErrno(errno));
    const uint32_t attr = AttributesOf(l.ParentFd, l.Name.constData(), st, parent, l.Drive.get());
    if (attr & s.Exclude) return FailCode(ERROR_FILE_NOT_FOUND);
    fill(F, l.Name.constData(), size_t(l.Name.size()), st, attr);
    return 0;
}

} // namespace

TSearchRec::~TSearchRec() { FindClose(*this); }

TSearchRec::TSearchRec(TSearchRec &&Other) noexcept { *this = std::move(Other); }

TSearchRec &TSearchRec::operator=(TSearchRec &&Other) noexcept {
    if (this == &Other) return *this;
    FindClose(*this);
    Size = Other.Size;
    Attr = Other.Attr;
    Name = std::move(Other.Name);
    ExcludeAttr = Other.ExcludeAttr;
    FindData = std::move(Other.FindData);
    AllocatedSize = Other.AllocatedSize;
    NumberOfLinks = Other.NumberOfLinks;
    VolumeSerialNumber = Other.VolumeSerialNumber;
    FileIndex = Other.FileIndex;
    Unexamined = Other.Unexamined;
    FindHandle = std::exchange(Other.FindHandle, nullptr);
    return *this;
}

int32_t TSearchRec::Time() const {
    const int64_t unixSeconds = int64_t(FindData.ftLastWriteTime / FileTimeTicksPerSecond) - SecondsFrom1601To1970;
    const time_t t = time_t(unixSeconds);
    struct tm lt;
    if (!localtime_r(&t, &lt) || lt.tm_year < 80) return 0;
    return int32_t(((lt.tm_year - 80) << 25) | ((lt.tm_mon + 1) << 21) | (lt.tm_mday << 16) | (lt.tm_hour << 11) |
                   (lt.tm_min << 5) | (lt.tm_sec / 2));
}

int FindFirst(const QString &Pattern, uint32_t Attr, TSearchRec &F) {
    F.FindHandle = nullptr;
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    if (Pattern.size() + 1 > maxPattern) return FailCode(ERROR_FILENAME_EXCED_RANGE);
    const qsizetype cut = std::max(Pattern.lastIndexOf(u'\\'), Pattern.lastIndexOf(u'/'));
    const QStringView last = QStringView(Pattern).sliced(cut + 1);
    const bool listAll = last == u"*.*" || last == u"*";
    if (!listAll && (last.contains(u'*') || last.contains(u'?'))) return FailCode(ERROR_INVALID_NAME);

    auto *s = new SearchState;
    s->Exclude = F.ExcludeAttr;
    F.FindHandle = s;
    int result = listAll ? openListing(*s, Pattern.left(cut + 1)) : lookUp(*s, Pattern, F);
    if (result == 0 && listAll) result = advance(F);
    if (result != 0) {
        FindClose(F);
        // An empty listing reads as "no such file", as Windows has it.
        if (result == int(ERROR_NO_MORE_FILES))
            result = FailCode(ERROR_FILE_NOT_FOUND);
        else
            SetLastError(uint32_t(result));
    }
    return result;
}

int FindNext(TSearchRec &F) { return advance(F); }

void FindClose(TSearchRec &F) {
    auto *s = static_cast<SearchState *>(F.FindHandle);
    if (!s) return;
    if (s->Fd >= 0) ::close(s->Fd);
    if (s->Buffer) spareBuffers.push_back(std::move(s->Buffer));
    std::erase(openSearches, s);
    delete s;
    F.FindHandle = nullptr;
}

} // namespace platform
