// Full scans of a folder through the scan engine, as a drive mapped to it,
// with the totals, the wall time and the peak memory of the whole run on
// one line.
//
// Usage: pelmora-scan-bench [--threads N] [--rescans N] DIR
//   --threads N  listing threads (default: PELMORA_SCAN_THREADS, else the engine's own)
//   --rescans N  N full scans of the same slot one after the other, each
//                completed as the window completes it; the time is the last scan's
#include "platform/Drives.h"
#include "scan/UDiscElementList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace scan;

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

int usage() {
    std::fprintf(stderr, "usage: pelmora-scan-bench [--threads N] [--rescans N] DIR\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int threads = 0, scans = 1;
    const char *folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--rescans") == 0 && i + 1 < argc)
            scans = std::atoi(argv[++i]);
        else if (!folder)
            folder = argv[i];
        else
            return usage();
    }
    if (!folder || scans < 1 || !QFileInfo(QString::fromLocal8Bit(folder)).isDir()) return usage();
    qputenv("PELMORA_DRIVES", "S=" + QFileInfo(QString::fromLocal8Bit(folder)).absoluteFilePath().toLocal8Bit());
    platform::ReloadDriveTable();
    if (threads > 0) TScanPool::Instance().SetThreadCount(threads);

    TDisc disc(u'S', 0);
    double seconds = 0;
    for (int scan = 0; scan < scans; ++scan) {
        QElapsedTimer timer;
        timer.start();
        disc.Rescan();
        while (disc.DoScan()) app.processEvents(QEventLoop::WaitForMoreEvents);
        seconds = timer.nsecsElapsed() / 1e9;
    }

    Totals t;
    count(*disc.DiscElements(), t);
    std::printf("files=%lld folders=%lld bytes=%lld seconds=%.3f peak_rss_kib=%ld\n", (long long)t.files,
                (long long)t.folders, (long long)disc.DiscFullSize(), seconds, peakRssKib());
    std::fflush(stdout);
    // Tearing the tree down is no part of a scan, and the compared tools skip it too.
    std::_Exit(0);
}
