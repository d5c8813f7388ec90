#pragma once
// A drive slot: one local drive, its scanned tree, its scan and its
// navigation state.

#include "DiscElement.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The worker of one scan: one FillElementList call off the user-interface
// thread. OnTerminate runs on the worker as its last act.
class TCreateDiscElementListThread {
public:
    TCreateDiscElementListThread(int ADiscIndex, TDiscElement *AParent, const QString &Directory,
                                 TDiscElementList *Result, std::function<void()> OnTerminate);
    ~TCreateDiscElementListThread(); // waits for the run to end
    void WaitFor();
    bool Finished() const { return FFinished.load(std::memory_order_acquire); }

private:
    void Execute();

    int FDiscIndex;
    TDiscElement *FParent;
    QString FDirectory;
    TDiscElementList *FResult;
    std::function<void()> FOnTerminate;
    std::atomic<bool> FFinished{false};
    std::thread FThread;
};

class TDisc : public QObject {
public:
    TDisc(QChar Disc, int ADiscIndex);
    // Stops and waits for a running scan (without reporting it), then
    // destroys the tree, detached elements included.
    ~TDisc() override;

    // Null: scan the whole drive; an element: scan that folder again. Starts
    // the worker and returns; the completion steps run on the user-interface
    // thread when it ends. Does nothing while a scan of this slot runs.
    void Rescan(TDiscElement *DiscElement = nullptr);
    void StopScan();
    static void StopScan(TDisc *Disc); // a null slot does nothing
    // Blocks until a running scan's worker has ended, then runs its
    // completion steps at once (used when the window closes).
    void WaitForScan();

    // The element at E's place in the live tree: E itself while it belongs
    // to the tree; for an element detached by a rescan (still reachable
    // through history), the element that replaced it at the same path, or
    // null when that path is gone. Commands that change the disk or the
    // figures act on this one, so the live totals always add up.
    TDiscElement *LiveElement(TDiscElement *E) const;

    QChar Disc() const { return FDisc; }
    int DiscIndex() const { return FDiscIndex; }
    int64_t DiscFullSize() const { return FDiscFullSize; }
    int64_t DiscEmptySize() const { return FDiscEmptySize; }
    int64_t DiscTotalSize() const { return FDiscTotalSize; }
    TDiscElementList *DiscElements() const { return FDiscElements.get(); }
    bool DoScan() const { return FDoScan; }

    TDiscElement *LastOverPie = nullptr;
    TDiscElement *SelectedPie = nullptr;
    QList<TDiscElement *> UndoList;
    QList<TDiscElement *> RedoList;

private:
    void ScanDisc();
    void RescanFolder(TDiscElement *E);
    void QueryFreeSpace();
    void StartWorker(TDiscElement *Parent, const QString &Directory, TDiscElementList *Result);
    void CompleteScan(unsigned Generation);
    void Detach(TDiscElementList &List);

    int64_t FDiscTotalSize = -1;
    int64_t FDiscFullSize = -1;
    int64_t FDiscEmptySize = -1;
    QChar FDisc;
    std::unique_ptr<TDiscElementList> FDiscElements;
    bool FDoScan = false;
    int FDiscIndex;
    std::unique_ptr<TCreateDiscElementListThread> FWorker;
    unsigned FGeneration = 0;
    // Elements taken out of the tree by a rescan: history and the chart may
    // still point at them, so they live as long as the slot.
    std::vector<TDiscElement *> FDetached;
};
