#include "scan/TreeWalk.h"

#include "scan/SaturatingSize.h"
#include "scan/ScanPool.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <cstring>
#include <vector>

namespace scan {

using namespace platform;

// A folder whose listing or subfolders are still under way.
struct TTreeWalk::TFolderJob {
    TFolderJob *Up;       // the folder above, null for the walk's first
    TDiscElement *Folder; // null for a drive's top level
    TDiscElementList *List;
    QString Path;                // with its closing backslash
    std::atomic<int> Pending{1}; // its own listing, plus each subfolder not yet ended
    std::atomic<int64_t> Size{0};
    std::atomic<int64_t> Allocated{0};    // space on disk beneath the folder
    std::atomic<bool> MarkedBelow{false}; // something beneath it is marked efReadError
    int64_t OwnAllocated = 0;             // the folder's own blocks, for the walk's first folder
};

namespace {

// Entries between two looks at the stop flag, so that a stop is seen soon
// even inside a folder of a million entries on a cold disk.
constexpr int checkEvery = 64;

bool isDots(const QString &Name) {
    return Name.size() <= 2 && Name.at(0) == u'.' && (Name.size() == 1 || Name.at(1) == u'.');
}

// A listing that failed because nothing is there (a folder gone since its
// parent was listed) is no read error.
bool nothingThere(int Code) { return Code == int(ERROR_FILE_NOT_FOUND) || Code == int(ERROR_PATH_NOT_FOUND); }

uint8_t flagsOf(const TSearchRec &Rec) {
    return uint8_t((Rec.Unexamined ? efReadError : 0) | (Rec.Attr & faReparsePoint ? efNotEntered : 0));
}

constexpr uint8_t marks = efReadError | efErrorBelow;

// The children of the folders this thread is listing, innermost last.
thread_local std::vector<TDiscElement *> pendingChildren;

} // namespace

TTreeWalk::TTreeWalk(TTarget Target, bool OnPool)
    : FTarget(std::move(Target)), FArena(FTarget.Arena ? *FTarget.Arena : FTarget.Tree->Arena),
      FDrive(FTarget.Directory.isEmpty() ? u'\0' : FTarget.Directory.at(0).unicode()), FOnPool(OnPool) {}

void TTreeWalk::RunHere(TTarget Target) {
    auto walk = std::make_shared<TTreeWalk>(std::move(Target), false);
    walk->FSelf = walk;
    auto *first = new TFolderJob{nullptr, walk->FTarget.Parent, walk->FTarget.List, walk->FTarget.Directory};
    walk->List(first);
}

std::shared_ptr<TTreeWalk> TTreeWalk::Start(TTarget Target, std::function<void()> OnEnd) {
    auto walk = std::make_shared<TTreeWalk>(std::move(Target), true);
    walk->FSelf = walk;
    walk->FOnEnd = std::move(OnEnd);
    auto *first = new TFolderJob{nullptr, walk->FTarget.Parent, walk->FTarget.List, walk->FTarget.Directory};
    TScanPool::Instance().Push([w = walk.get(), first] { w->List(first); });
    return walk;
}

void TTreeWalk::Wait() {
    std::unique_lock lock(FLock);
    FEndedSignal.wait(lock, [this] { return FEnded; });
}

void TTreeWalk::Detach() {
    std::lock_guard lock(FLock);
    FOnEnd = nullptr;
}

TDiscElement *TTreeWalk::NewElement(TDiscElement *Parent, QStringView Name, TDiskElementType Type, int64_t Size) {
    void *memory = FArena.Allocate(TDiscElement::AllocationSize(Type, Name.size()));
    return ::new (memory) TDiscElement(TDiscElement::TBare{}, Parent, FDrive, Name, Type, Size);
}

int64_t TTreeWalk::AllocatedOf(const TSearchRec &Rec) {
    const bool linked = Rec.NumberOfLinks > 1 && !(Rec.Attr & faDirectory);
    return linked && !FHardLinks.FirstSight(Rec.VolumeSerialNumber, Rec.FileIndex) ? 0 : Rec.AllocatedSize;
}

void TTreeWalk::List(TFolderJob *Job) {
    try {
        if (!Stopped()) ListEntries(Job);
    } catch (const std::bad_alloc &) {
        // Out of memory: the folder stays as far as it got, and the walk still
        // ends, so the scan completes with what it gathered.
    }
    Finish(Job);
}

void TTreeWalk::ListEntries(TFolderJob *Job) {
    // Open until the listing ends, while the subfolders are listed: they open beside it.
    TSearchRec rec;
    const int opened = FindFirst(Job->Path + QStringLiteral("*.*"), faAnyFile, rec);
    if (opened != 0) {
        if (Job->Folder && !nothingThere(opened)) Job->Folder->FFlags |= efReadError;
        return;
    }
    TScanState &state = *FTarget.State;
    const size_t start = pendingChildren.size();
    int64_t filesSize = 0, unreported = 0, allocated = 0;
    int files = 0, folders = 0, sinceCheck = 0, next = 0;
    bool markedBelow = false;
    do {
        const bool folder = rec.Attr & faDirectory;
        if (folder && isDots(rec.Name)) {
            if (rec.Name.size() == 1) Job->OwnAllocated = rec.AllocatedSize;
        } else {
            TDiscElement *e = NewElement(Job->Folder, rec.Name, folder ? detDirectory : detFile, folder ? 0 : rec.Size);
            e->FFlags = flagsOf(rec);
            if (FTarget.OnEntry) FTarget.OnEntry(*e, rec);
            markedBelow |= rec.Unexamined;
            allocated = SaturatingAdd(allocated, AllocatedOf(rec));
            if (folder) {
                e->Folder()->AllocatedSize = rec.AllocatedSize; // its own blocks; what is beneath follows
                ++folders;
            } else {
                filesSize = SaturatingAdd(filesSize, rec.Size);
                unreported = SaturatingAdd(unreported, rec.Size);
                ++files;
            }
            pendingChildren.push_back(e);
        }
        if (++sinceCheck == checkEvery) {
            sinceCheck = 0;
            SaturatingAdd(state.DoneSize, unreported);
            unreported = 0;
            if (Stopped()) break;
        }
    } while ((next = FindNext(rec)) == 0);
    // A listing that broke off is a folder read in part.
    if (Job->Folder && next != 0 && next != int(ERROR_NO_MORE_FILES)) Job->Folder->FFlags |= efReadError;

    // The children move into an exact-sized array of the arena in one step.
    const int count = int(pendingChildren.size() - start);
    TDiscElement **children = nullptr;
    if (count > 0) {
        children = static_cast<TDiscElement **>(FArena.Allocate(size_t(count) * sizeof(TDiscElement *)));
        std::memcpy(children, pendingChildren.data() + start, size_t(count) * sizeof(TDiscElement *));
    }
    pendingChildren.resize(start);
    Job->List->Adopt(children, count);
    if (Job->Folder) {
        Job->Folder->Folder()->SubFileCount = files;
        Job->Folder->Folder()->SubDirectoryCount = folders;
    }
    SaturatingAdd(Job->Size, filesSize);
    SaturatingAdd(Job->Allocated, allocated);
    if (markedBelow) Job->MarkedBelow.store(true, std::memory_order_relaxed);
    SaturatingAdd(state.DoneSize, unreported);
    state.DoneEntries.fetch_add(files + folders, std::memory_order_relaxed);
    if (files > 0) state.Directory.Store(Job->Path);

    for (int i = 0; i < count && !Stopped(); ++i) {
        TDiscElement *child = children[i];
        // Links, mount points and folders that could not be examined are never entered.
        if (child->DiskElementType() != detDirectory || child->FFlags & (efNotEntered | efReadError)) continue;
        QString path = Job->Path;
        path.reserve(path.size() + child->ElementNameView().size() + 1);
        path.append(child->ElementNameView()).append(u'\\');
        auto *sub = new TFolderJob{Job, child, child->SubElements(), std::move(path)};
        Job->Pending.fetch_add(1, std::memory_order_relaxed);
        if (FOnPool && TScanPool::Instance().Hungry())
            TScanPool::Instance().Push([this, sub] { List(sub); });
        else
            List(sub);
    }
}

// Drops a job's own share; the last share of a folder ends it: its total
// is stored and passed to the folder above, which may end in turn.
void TTreeWalk::Finish(TFolderJob *Job) {
    while (Job && Job->Pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        TFolderJob *up = Job->Up;
        TDiscElement *folder = Job->Folder;
        const int64_t total = Job->Size.load(std::memory_order_relaxed);
        const int64_t beneath = Job->Allocated.load(std::memory_order_relaxed);
        if (folder && Job->MarkedBelow.load(std::memory_order_relaxed)) folder->FFlags |= efErrorBelow;
        if (up) {
            folder->FSize = total;
            int64_t &own = folder->Folder()->AllocatedSize;
            own = SaturatingAdd(own, beneath);
            SaturatingAdd(up->Size, total);
            SaturatingAdd(up->Allocated, beneath);
            if (folder->FFlags & marks) up->MarkedBelow.store(true, std::memory_order_relaxed);
        } else if (folder) {
            // A folder rescan: its ancestors take the new total, space and marks.
            folder->SetSize(total);
            folder->AddAllocated(SaturatingAdd(Job->OwnAllocated, beneath));
            folder->RefreshAncestorMarks();
        }
        delete Job;
        if (!up) Ended();
        Job = up;
    }
}

void TTreeWalk::Ended() {
    const std::shared_ptr<TTreeWalk> keep = std::move(FSelf); // until this call returns
    std::lock_guard lock(FLock);
    FEnded = true;
    if (FOnEnd) FOnEnd();
    FEndedSignal.notify_all();
}

} // namespace scan
