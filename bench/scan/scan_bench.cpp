// One full scan of a folder through the scan engine, as a drive mapped to
// it, with its totals, wall time and peak memory on one line.
#include <Drives.h>
#include <UDiscElementList.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

struct Totals {
    int64_t files = 0, folders = 0;
};

void count(const TDiscElementList &list, Totals &t) {
    for (const TDiscElement *e : list) {
        if (e->SubElements()) {
            ++t.folders;
            count(*e->SubElements(), t);
        } else {
            ++t.files;
        }
    }
}

// Peak resident memory of this process in KiB, as the kernel keeps it.
long peakRssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 || !QFileInfo(QString::fromLocal8Bit(argv[1])).isDir()) {
        std::fprintf(stderr, "usage: pelmora-scan-bench DIR\n");
        return 2;
    }
    qputenv("PELMORA_DRIVES", "S=" + QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toLocal8Bit());
    platform::ReloadDriveTable();

    TDisc disc(u'S', 0);
    QElapsedTimer timer;
    timer.start();
    disc.Rescan();
    while (disc.DoScan()) app.processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = timer.nsecsElapsed() / 1e9;

    Totals t;
    count(*disc.DiscElements(), t);
    std::printf("files=%lld folders=%lld bytes=%lld seconds=%.3f peak_rss_kib=%ld\n", (long long)t.files,
                (long long)t.folders, (long long)disc.DiscFullSize(), seconds, peakRssKib());
    std::fflush(stdout);
    // Tearing the tree down is no part of a scan, and the compared tools skip it too.
    std::_Exit(0);
}
