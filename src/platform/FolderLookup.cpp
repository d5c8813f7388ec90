#include "FolderLookup.h"

#include "Names.h"
#include "NativePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool factsOf(int DirFd, const char *Name, int Flags, TEntryFacts &Out) {
    struct stat st;
    if (::fstatat(DirFd, Name, &st, Flags) != 0) return false;
    Out.AllocatedSize = int64_t(st.st_blocks) * 512;
    Out.FileIndex = uint64_t(st.st_ino);
    Out.NumberOfLinks = uint32_t(st.st_nlink);
    return true;
}

} // namespace

TFolderLookup::TFolderLookup(const QString &Folder) {
    NativePath p;
    if (ResolvePath(Folder, p)) FFd = OpenFolderBeneath(p);
}

TFolderLookup::TFolderLookup(const TFolderLookup &Parent, QStringView Name) {
    QByteArray native;
    if (Parent.IsOpen() && AppendStringAsNative(native, Name) && !native.contains('/'))
        FFd = OpenBeneath(nullptr, Parent.FFd, native.constData());
}

TFolderLookup::~TFolderLookup() {
    if (FFd >= 0) ::close(FFd);
}

bool TFolderLookup::Facts(QStringView Name, TEntryFacts &Out) const {
    QByteArray native;
    return IsOpen() && AppendStringAsNative(native, Name) && !native.contains('/') &&
           factsOf(FFd, native.constData(), AT_SYMLINK_NOFOLLOW, Out);
}

bool TFolderLookup::OwnFacts(TEntryFacts &Out) const { return IsOpen() && factsOf(FFd, "", AT_EMPTY_PATH, Out); }

} // namespace platform
