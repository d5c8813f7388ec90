#pragma once
// Windows file-system calls on top of the local file systems.
//
// Paths are Windows-form ("C:\Data\old.log"; a folder path used for
// enumeration ends with a backslash and the pattern with "*.*"); the drive
// table (Drives.h) says which local folder each letter stands for.

#include <QString>
#include <cstdint>

namespace platform {

// Windows attribute bits.
constexpr uint32_t faReadOnly = 0x01;
constexpr uint32_t faHidden = 0x02;
constexpr uint32_t faSysFile = 0x04;
constexpr uint32_t faVolumeID = 0x08;
constexpr uint32_t faDirectory = 0x10;
constexpr uint32_t faArchive = 0x20;
constexpr uint32_t faNormal = 0x80;
constexpr uint32_t faReparsePoint = 0x400;
constexpr uint32_t faAnyFile = 0x1FF;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// A FILETIME: 100-nanosecond intervals since 1601-01-01 UTC.
using FileTime = uint64_t;
constexpr int64_t SecondsFrom1601To1970 = 11644473600LL;
constexpr uint64_t FileTimeTicksPerSecond = 10000000ULL;

struct TWin32FindData {
    uint32_t dwFileAttributes = 0;
    FileTime ftCreationTime = 0;
    FileTime ftLastAccessTime = 0;
    FileTime ftLastWriteTime = 0;
    uint64_t nFileSize = 0;
    QString cFileName;
    QString cAlternateFileName; // no 8.3 names here: always empty
};

struct TSearchRec {
    int64_t Size = 0;
    uint32_t Attr = 0;
    QString Name;
    uint32_t ExcludeAttr = 0;
    TWin32FindData FindData;
    // What the entry takes on disk (its allocated blocks), and what tells a
    // hard link's other names apart: a file with more than one link is the
    // same file wherever its volume and index match.
    int64_t AllocatedSize = 0;
    uint32_t NumberOfLinks = 1;
    uint64_t VolumeSerialNumber = 0;
    uint64_t FileIndex = 0;
    // The entry's POSIX type and permission bits (st_mode), for exports in
    // Unix formats; 0 when it could not be examined.
    uint32_t UnixMode = 0;
    // The name was listed but the entry could not be examined (a folder that
    // may be read but not searched): no size, and only its kind is known.
    bool Unexamined = false;
    void *FindHandle = nullptr; // owned by the search; released by FindClose or with the record

    TSearchRec() = default;
    // A record owns its open search: it closes with the record, and moves
    // rather than copies.
    ~TSearchRec();
    TSearchRec(TSearchRec &&Other) noexcept;
    TSearchRec &operator=(TSearchRec &&Other) noexcept;
    TSearchRec(const TSearchRec &) = delete;
    TSearchRec &operator=(const TSearchRec &) = delete;

    // Last-write time as a packed local DOS date and time, as Windows keeps it.
    int32_t Time() const;
};

// Opens a search for Pattern (a folder path followed by "*.*", or one exact
// path). Attr is the attribute mask: hidden, system and directory entries are
// reported only when their bit is in it. Returns 0 and fills F with the first
// entry, or an error code (also left for GetLastError); F needs no FindClose
// after a failure.
int FindFirst(const QString &Pattern, uint32_t Attr, TSearchRec &F);
// The next entry: 0, or ERROR_NO_MORE_FILES when the listing is done.
int FindNext(TSearchRec &F);
void FindClose(TSearchRec &F);

bool DeleteFile(const QString &Path);
bool RemoveDirectory(const QString &Path);
uint32_t GetFileAttributes(const QString &Path);
// The bytes a file or folder takes on disk (its allocated blocks; less than
// its length when sparse or compressed), or -1 with GetLastError set.
int64_t GetCompressedFileSize(const QString &Path);
// Returns 0 on success, else the error code. Only the read-only bit can
// change here: hidden follows the name and there is no system bit.
int FileSetAttr(const QString &Path, uint32_t Attr);

} // namespace platform
