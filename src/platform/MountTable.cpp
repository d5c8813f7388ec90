/*
 * Reads /proc/self/mountinfo and splits each line into a TMount, finding the variable number of
 * optional fields by the lone "-" that ends them.
 */
#include "platform/MountTable.h"

#include <QFile>
#include <QList>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// Undoes the octal escapes of mountinfo ("\040" for a space, "\134" for a
// backslash); anything else stays as it is.
QByteArray unescape(const QByteArray &s) {
    QByteArray out;
    out.reserve(s.size());
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The i + 3 bound keeps all three digits inside s; "\134" gives 1*64 + 3*8 + 4 = 92, a
        // backslash.
        if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
            out.append(char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
            i += 3;
        } else {
            out.append(s[i]);
        }
    }
    return out;
}

// Splitting on commas matches whole options, so "ro" matches the option ro alone and not an option
// that merely begins with it.
bool hasOption(const QByteArray &Options, const char *Name) { return Options.split(',').contains(Name); }

} // namespace

bool TMount::ReadOnly() const { return hasOption(Options, "ro") || hasOption(SuperOptions, "ro"); }

std::vector<TMount> ParseMountInfo(const QByteArray &Text) {
    std::vector<TMount> mounts;
    for (const QByteArray &line : Text.split('\n')) {
        // id parent major:minor root point options [optional fields...] - type source super-options
        const QList<QByteArray> f = line.split(' ');
        const qsizetype dash = f.indexOf("-");
        // Six fixed fields come before the optional ones, and the type and source must follow the
        // dash; blank lines, having no dash, fall out here.
        if (dash < 6 || dash + 2 >= f.size()) continue;
        TMount m;
        bool idOk = false, parentOk = false, majorOk = false, minorOk = false;
        m.Id = f[0].toInt(&idOk);
        m.ParentId = f[1].toInt(&parentOk);
        const qsizetype colon = f[2].indexOf(':');
        const unsigned major = f[2].left(colon).toUInt(&majorOk), minor = f[2].mid(colon + 1).toUInt(&minorOk);
        // A device field without a colon fails here, so a line with an unreadable device number is
        // left out whole.
        if (!idOk || !parentOk || colon < 0 || !majorOk || !minorOk) continue;
        m.Device = makedev(major, minor);
        m.Root = unescape(f[3]);
        m.Point = unescape(f[4]);
        m.Options = f[5];
        m.FsType = unescape(f[dash + 1]);
        m.Source = unescape(f[dash + 2]);
        if (dash + 3 < f.size()) m.SuperOptions = f[dash + 3];
        if (!m.Point.startsWith('/')) continue;
        mounts.push_back(std::move(m));
    }
    return mounts;
}

std::vector<TMount> ReadMountInfo() {
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return ParseMountInfo(f.readAll());
}

} // namespace platform
