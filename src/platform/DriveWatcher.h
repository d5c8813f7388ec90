#pragma once
// Tells when the system's drive table changes: a medium mounted or
// unmounted, a device plugged in or pulled out. The kernel signals every
// change of the mount table on /proc/self/mountinfo, so nothing is polled.

#include "platform/Drives.h"

#include <QObject>
#include <functional>
#include <vector>

class QSocketNotifier;

namespace platform {

class TDriveTableWatcher : public QObject {
public:
    // OnChange runs on this object's thread after the drive table was read
    // again, and only when the drives differ from before.
    explicit TDriveTableWatcher(std::function<void()> OnChange, QObject *Parent = nullptr);
    ~TDriveTableWatcher() override;

    // Reads the table again now; OnChange runs when it differs.
    void Check();

private:
    int FFd = -1;
    QSocketNotifier *FNotifier = nullptr;
    std::function<void()> FOnChange;
    std::vector<TDriveEntry> FKnown; // the table as last told
};

} // namespace platform
