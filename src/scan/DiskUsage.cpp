/*
 * Gives a folder's scan-counted sum, -1 for a file that could not be examined, or the file's size
 * as read from the disk now.
 */
#include "scan/DiskUsage.h"

#include "platform/FileSystem.h"

namespace scan {

int64_t AllocatedSize(const TDiscElement &E) {
    if (E.DiskElementType() == detDirectory) return E.AllocatedSum();
    if (E.HasFlag(efReadError)) return -1;
    return platform::GetCompressedFileSize(E.FullPath());
}

} // namespace scan
