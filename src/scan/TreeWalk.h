#pragma once
// The walk of one scan: lists a folder and everything beneath it into a
// tree, on the shared listing threads or on the calling thread alone.
//
// Each folder is listed by one thread, so its children stand in listing
// order and the finished tree is the same whichever thread lists what. A
// thread goes on depth first into the folders it listed, and hands a folder
// to the pool only when a listing thread sits idle. A folder's total is
// summed when its last subfolder ends, and passed up once, so the threads
// share no element.

#include "scan/DiscTree.h"
#include "scan/HardLinks.h"
#include "scan/ScanState.h"

#include "platform/FileSystem.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace scan {

class TTreeWalk {
public:
    // What to list: Directory (with its closing backslash) into List, the
    // children of Parent, or the top-level list of Tree when Parent is null.
    // A folder rescan passes the folder reset, and its total flows into its
    // ancestors at the end. The elements go into Arena, or into the tree's
    // own arena when it is null.
    struct TTarget {
        std::shared_ptr<TDiscTree> Tree;
        std::shared_ptr<TScanState> State;
        TDiscElement *Parent = nullptr;
        QString Directory;
        TDiscElementList *List = nullptr;
        TElementArena *Arena = nullptr;
        // Told of every element as it is listed, with its entry, on the
        // listing thread: for exports that keep more of each entry than the
        // tree does.
        std::function<void(const TDiscElement &Element, const platform::TSearchRec &Entry)> OnEntry = nullptr;
    };

    // Lists the whole target on the calling thread; returns when done.
    static void RunHere(TTarget Target);
    // Lists it on the pool and returns at once; OnEnd runs on a listing
    // thread when the walk has ended (unless detached before).
    static std::shared_ptr<TTreeWalk> Start(TTarget Target, std::function<void()> OnEnd);

    // Blocks until the walk has ended.
    void Wait();
    // OnEnd will not be called any more (its receiver is going away).
    void Detach();

    explicit TTreeWalk(TTarget Target, bool OnPool);

private:
    struct TFolderJob;
    void List(TFolderJob *Job);
    void ListEntries(TFolderJob *Job);
    void Finish(TFolderJob *Job);
    void Ended();
    TDiscElement *NewElement(TDiscElement *Parent, QStringView Name, TDiskElementType Type, int64_t Size);
    // The space on disk the entry just listed adds to its folder's sum.
    int64_t AllocatedOf(const platform::TSearchRec &Rec);
    bool Stopped() const { return FTarget.State->Stop.load(std::memory_order_relaxed); }

    TTarget FTarget;
    TElementArena &FArena;
    char16_t FDrive;
    bool FOnPool;
    THardLinks FHardLinks;
    std::shared_ptr<TTreeWalk> FSelf; // the walk lives until its last folder ends
    std::mutex FLock;
    std::condition_variable FEndedSignal;
    bool FEnded = false;
    std::function<void()> FOnEnd;
};

} // namespace scan
