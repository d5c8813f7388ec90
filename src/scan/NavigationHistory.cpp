/*
 * Moves a chart's centre through its history: Enter and Up push the old centre onto Back, while
 * Back and Forward share Step, which pushes the centre onto one list and takes the last entry of
 * the other.
 */
#include "scan/NavigationHistory.h"

#include "scan/DiscElement.h"

namespace scan {

void TNavigationHistory::Enter(TDiscElement *Folder) {
    FBack.append(FCurrent);
    FCurrent = Folder;
}

bool TNavigationHistory::Back() { return Step(FBack, FForward); }

bool TNavigationHistory::Forward() { return Step(FForward, FBack); }

bool TNavigationHistory::Step(QList<TDiscElement *> &From, QList<TDiscElement *> &To) {
    if (From.isEmpty()) return false;
    To.append(FCurrent);
    FCurrent = From.takeLast();
    return true;
}

bool TNavigationHistory::Up() {
    if (!FCurrent) return false;
    Enter(FCurrent->Parent());
    return true;
}

void TNavigationHistory::Clear() {
    FBack.clear();
    FForward.clear();
    FCurrent = nullptr;
}

// The centre is listed even when it is null, so the result can hold null entries.
QList<TDiscElement *> TNavigationHistory::Entries() const { return FBack + FForward + QList<TDiscElement *>{FCurrent}; }

} // namespace scan
