// Reads an ncdu export into a drive's tree, as the window does for a file
// on its command line, and prints the time, the entries and the bytes.
//
// Usage: pelmora-import-bench FILE
#include "scan/NcduReader.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>

using namespace scan;

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fputs("usage: pelmora-import-bench FILE\n", stderr);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const TNcduImport import = ReadNcduFile(argv[1], u'T');
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!import.Tree) {
        std::fprintf(stderr, "%s\n", qPrintable(import.Error));
        return 1;
    }
    long long entries = 0, bytes = 0;
    const std::function<void(const TDiscElementList &)> count = [&](const TDiscElementList &List) {
        for (const TDiscElement *e : List) {
            ++entries;
            if (e->SubElements()) count(*e->SubElements());
        }
    };
    count(import.Tree->Top);
    for (const TDiscElement *e : import.Tree->Top) bytes += e->Size();
    std::printf("seconds=%.3f entries=%lld bytes=%lld\n", seconds, entries, bytes);
    return 0;
}
