#include "scan/ScanPool.h"

#include <QByteArray>
#include <algorithm>

namespace scan {

namespace {

// Listings spend most of a cold scan waiting on the disk; this many in
// flight keep a device's queue filled (on a 2-core machine with a virtual
// disk a cold scan gained up to about 32 and no more), and on a warm tree
// the threads beyond the cores mostly sit idle.
constexpr int defaultThreads = 32;
constexpr int maxThreads = 256;

} // namespace

int TScanPool::ConfiguredThreadCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("PELMORA_SCAN_THREADS", &ok);
    return ok && n > 0 ? std::min(n, maxThreads) : defaultThreads;
}

TScanPool &TScanPool::Instance() {
    static TScanPool pool(ConfiguredThreadCount());
    return pool;
}

TScanPool::TScanPool(int Count) { Start(Count); }

TScanPool::~TScanPool() { StopThreads(); }

void TScanPool::Start(int Count) {
    FQuit = false;
    for (int i = 0; i < Count; ++i) FThreads.emplace_back([this] { Run(); });
}

void TScanPool::StopThreads() {
    {
        std::lock_guard lock(FLock);
        FQuit = true;
    }
    FWake.notify_all();
    for (std::thread &t : FThreads) t.join();
    FThreads.clear();
}

void TScanPool::SetThreadCount(int Count) {
    StopThreads();
    Start(std::clamp(Count, 1, maxThreads));
}

void TScanPool::Push(std::function<void()> Task) {
    {
        std::lock_guard lock(FLock);
        FTasks.push_back(std::move(Task));
        FQueued.fetch_add(1, std::memory_order_relaxed);
    }
    FWake.notify_one();
}

void TScanPool::Run() {
    std::unique_lock lock(FLock);
    for (;;) {
        if (FTasks.empty()) {
            if (FQuit) return;
            FIdle.fetch_add(1, std::memory_order_relaxed);
            FWake.wait(lock, [this] { return FQuit || !FTasks.empty(); });
            FIdle.fetch_sub(1, std::memory_order_relaxed);
            continue;
        }
        std::function<void()> task = std::move(FTasks.back());
        FTasks.pop_back();
        FQueued.fetch_sub(1, std::memory_order_relaxed);
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace scan
