#include "platform/DriveWatcher.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool sameDrives(const std::vector<TDriveEntry> &A, const std::vector<TDriveEntry> &B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TDriveEntry &a, const TDriveEntry &b) {
        return a.Letter == b.Letter && a.Root == b.Root && a.Type == b.Type;
    });
}

// The kernel raises the signal again only after the table was read to its end.
void drain(int Fd) {
    char buffer[4096];
    ::lseek(Fd, 0, SEEK_SET);
    while (::read(Fd, buffer, sizeof buffer) > 0) {
    }
}

} // namespace

TDriveTableWatcher::TDriveTableWatcher(std::function<void()> OnChange, QObject *Parent)
    : QObject(Parent), FOnChange(std::move(OnChange)), FKnown(DriveTable()) {
    FFd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (FFd < 0) return; // no mount table to follow: the drives stay as they are
    drain(FFd);
    FNotifier = new QSocketNotifier(FFd, QSocketNotifier::Exception, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        drain(FFd);
        Check();
    });
}

TDriveTableWatcher::~TDriveTableWatcher() {
    delete FNotifier;
    if (FFd >= 0) ::close(FFd);
}

void TDriveTableWatcher::Check() {
    ReloadDriveTable();
    std::vector<TDriveEntry> now = DriveTable();
    if (sameDrives(FKnown, now)) return;
    FKnown = std::move(now);
    if (FOnChange) FOnChange();
}

} // namespace platform
