/*
 * Resolves a Windows-form folder path, opens it beneath its drive's root and reads its fstat facts
 * into Out; any failed step returns false before Out is touched.
 */
#include "FolderLookup.h"

#include "NativePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool FolderFacts(const QString &Folder, TEntryFacts &Out) {
    NativePath p;
    if (!ResolvePath(Folder, p)) return false;
    const int fd = OpenFolderBeneath(p);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok) return false;
    // st_blocks counts 512-byte units.
    Out.AllocatedSize = int64_t(st.st_blocks) * 512;
    Out.FileIndex = uint64_t(st.st_ino);
    Out.NumberOfLinks = uint32_t(st.st_nlink);
    return true;
}

} // namespace platform
