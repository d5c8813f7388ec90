#include "platform/LocalFile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool ReadSmallRegularFile(const QString &LocalPath, qint64 Limit, QByteArray &Content) {
    Content.clear();
    // Non-blocking, so that a FIFO put in the file's place never holds the caller.
    const int fd = ::open(QFile::encodeName(LocalPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= Limit;
    if (ok) {
        // One byte past the limit tells a file that grew since fstat.
        Content.resize(Limit + 1);
        qint64 got = 0;
        for (ssize_t n; got <= Limit && (n = ::read(fd, Content.data() + got, size_t(Limit + 1 - got))) != 0;) {
            if (n < 0) {
                ok = false;
                break;
            }
            got += n;
        }
        ok = ok && got <= Limit;
        Content.resize(ok ? got : 0);
    }
    ::close(fd);
    return ok;
}

} // namespace platform
