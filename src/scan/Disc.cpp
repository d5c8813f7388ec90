/*
 * Holds one drive's scan tree and runs scans of it on a background walk. ScanDisc and RescanFolder
 * reset the shared TScanState and hand the tree, the target list and an arena to TTreeWalk through
 * StartWalk; the walk's finish is posted back to this object's thread and handled by CompleteScan,
 * which recomputes the used and empty sizes and frees elements nothing can reach. A generation
 * number ties each completion to the walk that started it, and FDoScan keeps a second scan from
 * starting while one runs. LiveElement maps an element that a rescan detached back to its
 * counterpart in the live tree.
 */
#include "scan/Disc.h"

#include "scan/SaturatingSize.h"

#include "platform/Drives.h"
#include "platform/FolderDrives.h"

#include <QMetaObject>

#include <algorithm>

namespace scan {

TDisc::TDisc(QChar Disc, int ADiscIndex)
    : FDisc(Disc), FTree(std::make_shared<TDiscTree>()), FDiscIndex(ADiscIndex),
      FScanState(std::make_shared<TScanState>()) {}

TDisc::~TDisc() {
    // A running walk is told to stop and detached instead of waited on, so destruction does not
    // block on it.
    if (!FWalk) return;
    FScanState->Stop.store(true, std::memory_order_relaxed);
    FWalk->Detach();
}

void TDisc::Rescan(TDiscElement *DiscElement) {
    if (FDoScan) return;
    // Imported drives are refreshed only as a whole, from their scan file; a folder rescan of one
    // does nothing.
    if (DiscElement && !DiscElement->SubElements()) return; // only folders are enumerated
    if (Imported()) {
        if (!DiscElement) ReadScanFile(platform::ScanFileOfDrive(FDisc));
    } else if (DiscElement) {
        RescanFolder(DiscElement);
    } else {
        ScanDisc();
    }
}

void TDisc::StopScan() {
    if (FDoScan) FScanState->Stop.store(true, std::memory_order_relaxed);
}

void TDisc::StopScan(TDisc *Disc) {
    if (Disc) Disc->StopScan();
}

void TDisc::WaitForScan() {
    if (!FWalk) return;
    FWalk->Wait();
    // Completing here, in the caller's thread, leaves the queued completion of the same generation
    // to find FDoScan false and return.
    CompleteScan(FGeneration);
}

void TDisc::QueryFreeSpace() {
    uint64_t total = 0, free = 0;
    if (platform::GetDiskFreeSpaceEx(QString(FDisc) + u':', nullptr, &total, &free)) {
        FDiscTotalSize = SaturatingFromUnsigned(total);
        FDiscFullSize = SaturatingFromUnsigned(total - free);
        FDiscEmptySize = SaturatingFromUnsigned(free);
    } else {
        FDiscTotalSize = FDiscFullSize = FDiscEmptySize = 0;
    }
}

void TDisc::ScanDisc() {
    FDoScan = true;
    FScanState->DoneSize.store(0);
    FScanState->Directory.Store(QString());
    FScanState->Stop.store(false);
    if (FListener) FListener->DiscStartProgress(FDiscIndex);
    History.Clear();
    LastOverPie = nullptr;
    QueryFreeSpace();
    if (FDiscFullSize < 0) FDiscTotalSize = FDiscFullSize = FDiscEmptySize = 0;
    // Nothing reaches the old tree any more: free it before the new one grows.
    FTree = std::make_shared<TDiscTree>();
    FScanState->FullSize.store(FDiscFullSize);
    StartWalk(nullptr, QString(FDisc) + QStringLiteral(":\\"), &FTree->Top, &FTree->Arena);
}

void TDisc::RescanFolder(TDiscElement *E) {
    FDoScan = true;
    FScanState->Stop.store(false);
    if (FListener) FListener->DiscStartProgress(FDiscIndex);
    QueryFreeSpace();
    FScanState->FullSize.store(FDiscFullSize);
    // Progress resumes from everything outside the folder: with 100 bytes used and a folder of 30,
    // DoneSize starts at 70.
    FScanState->DoneSize.store(SaturatingSub(FDiscFullSize, E->Size()));
    E->SetSize(-E->Size());
    E->ResetForRescan();
    StartWalk(E, E->FullPath() + u'\\', E->SubElements(), FTree->NewRescanArena(E));
}

void TDisc::StartWalk(TDiscElement *Parent, const QString &Directory, TDiscElementList *Result, TElementArena *Arena) {
    // Each walk gets a new generation, captured by its completion, so a late completion from an
    // earlier walk is ignored.
    const unsigned generation = ++FGeneration;
    FWalk = TTreeWalk::Start({FTree, FScanState, Parent, Directory, Result, Arena}, [this, generation] {
        QMetaObject::invokeMethod(
            this, [this, generation] { CompleteScan(generation); }, Qt::QueuedConnection);
    });
}

void TDisc::CompleteScan(unsigned Generation) {
    if (!FDoScan || Generation != FGeneration) return; // already completed by WaitForScan
    FWalk.reset();
    int64_t counted = 0;
    // The used size becomes the sum of the top-level elements as counted, replacing the figure
    // from the free-space query.
    for (const TDiscElement *e : FTree->Top) counted = SaturatingAdd(counted, e->Size());
    FDiscFullSize = counted;
    FDiscEmptySize = SaturatingSub(FDiscTotalSize, FDiscFullSize);
    if (FListener) FListener->DiscEndProgress(FDiscIndex);
    // The chart now shows the live tree (or another slot's): only history
    // can still lead to detached elements.
    FTree->FreeUnreachable(History.Entries() + QList<TDiscElement *>{LastOverPie});
    FDoScan = false;
}

namespace {
bool holds(const TDiscElementList *list, const TDiscElement *e) {
    return list && std::find(list->begin(), list->end(), e) != list->end();
}
} // namespace

TDiscElement *TDisc::LiveElement(TDiscElement *E) const {
    if (!E) return nullptr;
    bool attached = true;
    // E is live when every element from it up to the top is still in its parent's list, or in Top
    // for a top-level one.
    for (const TDiscElement *e = E; e && attached; e = e->Parent())
        attached = holds(e->Parent() ? e->Parent()->SubElements() : &FTree->Top, e);
    if (attached) return E;
    QList<const TDiscElement *> chain; // E and its ancestors, outermost first
    for (const TDiscElement *e = E; e; e = e->Parent()) chain.prepend(e);
    const TDiscElementList *list = &FTree->Top;
    TDiscElement *found = nullptr;
    // Otherwise the same path is sought from Top down by type and name: for a detached a\b, a is
    // looked up in Top and b in that a's subelements; any step without a match gives null.
    for (const TDiscElement *wanted : chain) {
        found = nullptr;
        if (!list) return nullptr;
        for (TDiscElement *c : *list)
            if (c->DiskElementType() == wanted->DiskElementType() &&
                c->ElementNameView() == wanted->ElementNameView()) {
                found = c;
                break;
            }
        if (!found) return nullptr;
        list = found->SubElements();
    }
    return found;
}

} // namespace scan
