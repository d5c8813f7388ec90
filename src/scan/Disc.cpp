#include "Disc.h"

#include "ScanState.h"

#include <Drives.h>

#include <QMetaObject>

#include <algorithm>

TCreateDiscElementListThread::TCreateDiscElementListThread(int ADiscIndex, TDiscElement *AParent,
                                                           const QString &Directory, TDiscElementList *Result,
                                                           std::function<void()> OnTerminate)
    : FDiscIndex(ADiscIndex), FParent(AParent), FDirectory(Directory), FResult(Result),
      FOnTerminate(std::move(OnTerminate)), FThread([this] { Execute(); }) {}

TCreateDiscElementListThread::~TCreateDiscElementListThread() { WaitFor(); }

void TCreateDiscElementListThread::WaitFor() {
    if (FThread.joinable()) FThread.join();
}

void TCreateDiscElementListThread::Execute() {
    try {
        FillElementList(FDiscIndex, FParent, FDirectory, *FResult);
    } catch (const std::bad_alloc &) {
        // Out of memory: the scan ends with what it gathered.
    }
    FFinished.store(true, std::memory_order_release);
    if (FOnTerminate) FOnTerminate();
}

TDisc::TDisc(QChar Disc, int ADiscIndex)
    : FDisc(Disc), FDiscElements(std::make_unique<TDiscElementList>()), FDiscIndex(ADiscIndex) {
    Q_ASSERT(ADiscIndex >= 0 && ADiscIndex < MaxDiscSlots);
}

TDisc::~TDisc() {
    if (FWorker) {
        ScanStop[FDiscIndex].store(true);
        FWorker.reset();
    }
    for (TDiscElement *e : FDetached) delete e;
}

void TDisc::Rescan(TDiscElement *DiscElement) {
    if (FDoScan) return;
    if (DiscElement && !DiscElement->SubElements()) return; // only folders are enumerated
    if (DiscElement) RescanFolder(DiscElement);
    else ScanDisc();
}

void TDisc::StopScan() {
    if (FDoScan) ScanStop[FDiscIndex].store(true, std::memory_order_relaxed);
}

void TDisc::StopScan(TDisc *Disc) {
    if (Disc) Disc->StopScan();
}

void TDisc::WaitForScan() {
    if (FWorker) CompleteScan(FGeneration);
}

void TDisc::QueryFreeSpace() {
    uint64_t total = 0, free = 0;
    if (platform::GetDiskFreeSpaceEx(QString(FDisc) + u':', nullptr, &total, &free)) {
        FDiscTotalSize = int64_t(total);
        FDiscFullSize = int64_t(total - free);
        FDiscEmptySize = int64_t(free);
    } else {
        FDiscTotalSize = FDiscFullSize = FDiscEmptySize = 0;
    }
}

void TDisc::Detach(TDiscElementList &List) {
    FDetached.insert(FDetached.end(), List.begin(), List.end());
    List.Clear();
}

void TDisc::ScanDisc() {
    FDoScan = true;
    ScanDoneSize[FDiscIndex].store(0);
    ScanDirectory[FDiscIndex].Store(QString());
    ScanStop[FDiscIndex].store(false);
    if (ScanListener()) ScanListener()->DiscStartProgress(FDiscIndex);
    UndoList.clear();
    RedoList.clear();
    SelectedPie = LastOverPie = nullptr;
    QueryFreeSpace();
    if (FDiscFullSize < 0) FDiscTotalSize = FDiscFullSize = FDiscEmptySize = 0;
    Detach(*FDiscElements);
    ScanFullSize[FDiscIndex].store(FDiscFullSize);
    StartWorker(nullptr, QString(FDisc) + QStringLiteral(":\\"), FDiscElements.get());
}

void TDisc::RescanFolder(TDiscElement *E) {
    FDoScan = true;
    ScanStop[FDiscIndex].store(false);
    if (ScanListener()) ScanListener()->DiscStartProgress(FDiscIndex);
    QueryFreeSpace();
    ScanFullSize[FDiscIndex].store(FDiscFullSize);
    ScanDoneSize[FDiscIndex].store(FDiscFullSize - E->Size());
    E->SetSize(-E->Size());
    if (E->SubElements()) Detach(*E->SubElements());
    E->ResetForRescan();
    StartWorker(E, E->FullPath() + u'\\', E->SubElements());
}

void TDisc::StartWorker(TDiscElement *Parent, const QString &Directory, TDiscElementList *Result) {
    const unsigned generation = ++FGeneration;
    FWorker = std::make_unique<TCreateDiscElementListThread>(
        FDiscIndex, Parent, Directory, Result,
        [this, generation] {
            QMetaObject::invokeMethod(this, [this, generation] { CompleteScan(generation); }, Qt::QueuedConnection);
        });
}

void TDisc::CompleteScan(unsigned Generation) {
    if (!FDoScan || Generation != FGeneration) return; // already completed by WaitForScan
    FWorker.reset();
    int64_t counted = 0;
    for (const TDiscElement *e : *FDiscElements) counted += e->Size();
    FDiscFullSize = counted;
    FDiscEmptySize = FDiscTotalSize - FDiscFullSize;
    if (ScanListener()) ScanListener()->DiscEndProgress(FDiscIndex);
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
    for (const TDiscElement *e = E; e && attached; e = e->Parent())
        attached = holds(e->Parent() ? e->Parent()->SubElements() : FDiscElements.get(), e);
    if (attached) return E;
    QList<const TDiscElement *> chain; // E and its ancestors, outermost first
    for (const TDiscElement *e = E; e; e = e->Parent()) chain.prepend(e);
    const TDiscElementList *list = FDiscElements.get();
    TDiscElement *found = nullptr;
    for (const TDiscElement *wanted : chain) {
        found = nullptr;
        if (!list) return nullptr;
        for (TDiscElement *c : *list)
            if (c->DiskElementType() == wanted->DiskElementType() && c->ElementNameView() == wanted->ElementNameView()) {
                found = c;
                break;
            }
        if (!found) return nullptr;
        list = found->SubElements();
    }
    return found;
}
