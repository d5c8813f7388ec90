#pragma once
// The listing threads that every scan shares: one bounded set for the whole
// program, so slots scanning at once share the machine. The count is
// PELMORA_SCAN_THREADS when set, else a default sized for blocking listings
// (threads waiting on a cold disk keep its queue filled).

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace scan {

class TScanPool {
public:
    static TScanPool &Instance();
    // PELMORA_SCAN_THREADS when set, else the default.
    static int ConfiguredThreadCount();
    ~TScanPool(); // lets the queued tasks run, then joins

    void Push(std::function<void()> Task);
    // A thread waits for work that nothing queued would give it: a folder
    // handed over now would start at once.
    bool Hungry() const { return FIdle.load(std::memory_order_relaxed) > FQueued.load(std::memory_order_relaxed); }
    // Replaces the threads by Count new ones, after those running have
    // finished every queued task (for benchmarks and tests).
    void SetThreadCount(int Count);

private:
    explicit TScanPool(int Count);
    void Start(int Count);
    void StopThreads();
    void Run();

    std::mutex FLock;
    std::condition_variable FWake;
    std::vector<std::function<void()>> FTasks; // taken last first: the walk stays depth first
    std::vector<std::thread> FThreads;
    bool FQuit = false;
    std::atomic<int> FIdle{0};
    std::atomic<int> FQueued{0};
};

} // namespace scan
