#pragma once
// A drive slot: one local drive, its scanned tree, its scan state and its
// navigation state.

#include "scan/DiscElement.h"
#include "scan/DiscTree.h"
#include "scan/NavigationHistory.h"
#include "scan/ScanState.h"
#include "scan/TreeWalk.h"

#include <QObject>
#include <memory>
#include <optional>

namespace scan {

class TDisc : public QObject {
public:
    TDisc(QChar Disc, int ADiscIndex);
    // Stops a running scan without waiting for it: the walk keeps what it
    // still touches alive and frees it when it ends.
    ~TDisc() override;

    // Told when this slot's scans start and end; none by default.
    void SetListener(TScanListener *Listener) { FListener = Listener; }

    // Null: scan the whole drive; an element: scan that folder again. Starts
    // the walk and returns; the completion steps run on the user-interface
    // thread when it ends. Does nothing while a scan of this slot runs.
    void Rescan(TDiscElement *DiscElement = nullptr);
    void StopScan();
    static void StopScan(TDisc *Disc); // a null slot does nothing
    // Blocks until a running scan's walk has ended, then runs its
    // completion steps at once (used when the window closes).
    void WaitForScan();

    // The progress of the latest scan; nothing before the first.
    std::optional<TScanProgress> ScanProgress() const { return FScanState->Progress(); }
    const TScanState &ScanState() const { return *FScanState; }

    // The element at E's place in the live tree: E itself while it belongs
    // to the tree; for an element detached by a folder rescan (still
    // reachable through history), the element that replaced it at the same
    // path, or null when that path is gone. Commands that change the disk or
    // the figures act on this one, so the live totals always add up.
    TDiscElement *LiveElement(TDiscElement *E) const;

    QChar Disc() const { return FDisc; }
    int DiscIndex() const { return FDiscIndex; }
    // The slot moved to another place in the drive selector.
    void SetDiscIndex(int Value) { FDiscIndex = Value; }
    int64_t DiscFullSize() const { return FDiscFullSize; }
    int64_t DiscEmptySize() const { return FDiscEmptySize; }
    int64_t DiscTotalSize() const { return FDiscTotalSize; }
    TDiscElementList *DiscElements() const { return &FTree->Top; }
    const TDiscTree &Tree() const { return *FTree; }
    bool DoScan() const { return FDoScan; }

    // A drive read from an ncdu export file instead of a disk: a rescan of
    // the drive reads the file again, one of a folder does nothing.
    bool Imported() const;
    // Why the latest reading of the file failed (the tree is then empty);
    // empty when it did not.
    const QString &ImportError() const { return FImportError; }
    // A tree read from Drive's file ahead of time (when the command line was
    // checked): the slot's next scan takes it instead of reading again.
    static void KeepImportedTree(QChar Drive, std::shared_ptr<TDiscTree> Tree);

    // The element under the pointer or the keyboard's outline; null for none.
    TDiscElement *LastOverPie = nullptr;
    TNavigationHistory History;

private:
    void ScanDisc();
    void RescanFolder(TDiscElement *E);
    void QueryFreeSpace();
    void StartWalk(TDiscElement *Parent, const QString &Directory, TDiscElementList *Result, TElementArena *Arena);
    void CompleteScan(unsigned Generation);
    void ReadScanFile(const QByteArray &File);

    int64_t FDiscTotalSize = -1;
    int64_t FDiscFullSize = -1;
    int64_t FDiscEmptySize = -1;
    QChar FDisc;
    // A folder rescan's detached elements go once history cannot reach them;
    // a full scan drops the whole tree at its start, once history is cleared
    // and the chart has let go of it.
    std::shared_ptr<TDiscTree> FTree;
    bool FDoScan = false;
    int FDiscIndex;
    std::shared_ptr<TScanState> FScanState;
    TScanListener *FListener = nullptr;
    std::shared_ptr<TTreeWalk> FWalk;
    unsigned FGeneration = 0;
    QString FImportError;
};

} // namespace scan
