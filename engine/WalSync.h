#pragma once
// Makes the commits of a SQLite database in write-ahead-log mode durable off the committing
// thread.
//
// The committing connection runs with synchronous=NORMAL: a commit is in the operating
// system's cache when it returns, so a killed process loses nothing, but a power cut may lose
// it until the log is flushed. After each commit (gathered for `delay`, so a burst of saves
// costs one flush) a worker thread checkpoints the log on a connection of its own, which
// flushes the log first and the database after; the committing connection is never touched
// by the worker. SyncNow flushes the log on the calling thread instead, for a pause or an exit.
//
// Commits are counted: Commits() made, Durable() of them known to be on the disk.

#include <sqlite3.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalSync {
public:
    WalSync(std::string file, std::chrono::milliseconds delay, std::chrono::milliseconds retry);
    // Stops the worker; a checkpoint under way finishes first. In a forked child, where the
    // worker does not exist, use Abandon instead.
    ~WalSync();
    WalSync(const WalSync&) = delete;
    WalSync& operator=(const WalSync&) = delete;

    // The committing thread, after each commit returned: one more commit to make durable.
    // Takes a lock the worker never holds across a disk access.
    void Committed();
    // The log flushed to the disk on the calling thread (one fsync); every commit made before
    // the call is durable when it returns true.
    bool SyncNow();
    // Waits up to `timeout` for every commit made before the call to be durable.
    bool WaitDurable(std::chrono::milliseconds timeout);

    uint64_t Commits() const { return commits_.load(); }
    uint64_t Durable() const { return durable_.load(); }
    // Checkpoints the worker could not make (another program's checkpoint, a busy store), each
    // retried after `retry`.
    uint64_t Failures() const { return failures_.load(); }
    // True in the process that made it (false in a forked child, which has no worker).
    bool OwnedByThisProcess() const;

private:
    void Run();
    bool Checkpoint(sqlite3*& db);
    void Advance(uint64_t to);

    std::string file_;
    std::chrono::milliseconds delay_;
    std::chrono::milliseconds retry_;
    pid_t owner_;
    std::atomic<uint64_t> commits_{0};
    std::atomic<uint64_t> durable_{0};
    std::atomic<uint64_t> failures_{0};
    std::mutex mutex_;
    std::condition_variable wake_;      // a commit, or stop
    std::condition_variable advanced_;  // durable_ moved on
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
