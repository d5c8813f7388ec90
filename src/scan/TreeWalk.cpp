#include "TreeWalk.h"

#include "SaturatingSize.h"
#include "ScanPool.h"

#include <FileSystem.h>

#include <cstring>
#include <vector>

using namespace platform;

// A folder whose listing or subfolders are still under way.
struct TTreeWalk::TFolderJob {
    TFolderJob *Up;       // the folder above, null for the walk's first
    TDiscElement *Folder; // null for a drive's top level
    TDiscElementList *List;
    QString Path; // with its closing backslash
    std::atomic<int> Pending{1}; // its own listing, plus each subfolder not yet ended
    std::atomic<int64_t> Size{0};
};

namespace {

// Entries between two looks at the stop flag, so that a stop is seen soon
// even inside a folder of a million entries on a cold disk.
constexpr int checkEvery = 64;

// Closes a search however the listing ends.
struct SearchGuard {
    TSearchRec &Rec;
    ~SearchGuard() { FindClose(Rec); }
};

bool isDots(const QString &Name) {
    return Name.size() <= 2 && Name.at(0) == u'.' && (Name.size() == 1 || Name.at(1) == u'.');
}

// The children of the folders this thread is listing, innermost last.
thread_local std::vector<TDiscElement *> pendingChildren;

} // namespace

TTreeWalk::TTreeWalk(TTarget Target, bool OnPool)
    : FTarget(std::move(Target)), FArena(FTarget.Arena ? *FTarget.Arena : FTarget.Tree->Arena), FDrive(FTarget.Directory.isEmpty() ? u'\0' : FTarget.Directory.at(0).unicode()),
      FOnPool(OnPool) {}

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
    TSearchRec rec;
    if (FindFirst(Job->Path + QStringLiteral("*.*"), faAnyFile, rec) != 0) return;
    SearchGuard closer{rec}; // open while the subfolders are listed: they open beside it
    TScanState &state = *FTarget.State;
    const size_t start = pendingChildren.size();
    int64_t filesSize = 0, unreported = 0;
    int files = 0, folders = 0, sinceCheck = 0;
    do {
        if (!(rec.Attr & faDirectory)) {
            pendingChildren.push_back(NewElement(Job->Folder, rec.Name, detFile, rec.Size));
            filesSize = SaturatingAdd(filesSize, rec.Size);
            unreported = SaturatingAdd(unreported, rec.Size);
            ++files;
        } else if (!isDots(rec.Name)) {
            pendingChildren.push_back(NewElement(Job->Folder, rec.Name, detDirectory, 0));
            ++folders;
        }
        if (++sinceCheck == checkEvery) {
            sinceCheck = 0;
            SaturatingAdd(state.DoneSize, unreported);
            unreported = 0;
            if (Stopped()) break;
        }
    } while (FindNext(rec) == 0);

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
    SaturatingAdd(state.DoneSize, unreported);
    state.DoneEntries.fetch_add(files + folders, std::memory_order_relaxed);
    if (files > 0) state.Directory.Store(Job->Path);

    for (int i = 0; i < count && !Stopped(); ++i) {
        TDiscElement *child = children[i];
        if (child->DiskElementType() != detDirectory) continue;
        QString path = Job->Path;
        path.reserve(path.size() + child->ElementNameView().size() + 1);
        path.append(child->ElementNameView()).append(u'\\');
        auto *sub = new TFolderJob{Job, child, child->SubElements(), std::move(path)};
        Job->Pending.fetch_add(1, std::memory_order_relaxed);
        if (FOnPool && TScanPool::Instance().Hungry()) TScanPool::Instance().Push([this, sub] { List(sub); });
        else List(sub);
    }
}

// Drops a job's own share; the last share of a folder ends it: its total
// is stored and passed to the folder above, which may end in turn.
void TTreeWalk::Finish(TFolderJob *Job) {
    while (Job && Job->Pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        TFolderJob *up = Job->Up;
        const int64_t total = Job->Size.load(std::memory_order_relaxed);
        if (up) {
            Job->Folder->FSize = total;
            SaturatingAdd(up->Size, total);
        } else if (Job->Folder) {
            Job->Folder->SetSize(total); // a folder rescan: its ancestors take the new total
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
