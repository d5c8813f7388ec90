#pragma once
// The kernel's table of mounts as /proc/self/mountinfo gives it.

#include <QByteArray>
#include <sys/types.h>
#include <vector>

namespace platform {

struct TMount {
    int Id = 0;
    int ParentId = 0;
    dev_t Device = 0;   // major:minor of the mounted file system
    QByteArray Root;    // which folder of the file system the mount shows ("/" for all of it)
    QByteArray Point;   // where it is mounted
    QByteArray Options; // the mount's own options
    QByteArray FsType;
    QByteArray Source;
    QByteArray SuperOptions;

    bool ReadOnly() const;
};

// One entry per well-formed line, in the table's order; fields are
// unescaped ("\040" is a space). Lines that do not parse are left out.
std::vector<TMount> ParseMountInfo(const QByteArray &Text);

// The table of this process, or empty when it cannot be read.
std::vector<TMount> ReadMountInfo();

} // namespace platform
