#include "engine/WalSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

WalSync::WalSync(std::string file, std::chrono::milliseconds delay, std::chrono::milliseconds retry)
    : file_(std::move(file)), delay_(delay), retry_(retry), owner_(::getpid()) {
    worker_ = std::thread([this] { Run(); });
}

WalSync::~WalSync() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool WalSync::OwnedByThisProcess() const {
    return owner_ == ::getpid();
}

void WalSync::Committed() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        commits_.fetch_add(1);
    }
    wake_.notify_one();
}

void WalSync::Advance(uint64_t to) {
    uint64_t seen = durable_.load();
    while (seen < to && !durable_.compare_exchange_weak(seen, to)) {
    }
    { std::lock_guard<std::mutex> lock(mutex_); }
    advanced_.notify_all();
}

bool WalSync::SyncNow() {
    const uint64_t target = commits_.load();
    if (durable_.load() >= target) return true;
    const int fd = ::open((file_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = false;
    if (fd >= 0) {
        synced = ::fsync(fd) == 0;
        ::close(fd);
    } else {
        // The log is deleted only by the last connection's close, after a flushed checkpoint.
        synced = errno == ENOENT;
    }
    if (synced) Advance(target);
    return synced;
}

bool WalSync::WaitDurable(std::chrono::milliseconds timeout) {
    const uint64_t target = commits_.load();
    std::unique_lock<std::mutex> lock(mutex_);
    return advanced_.wait_for(lock, timeout, [&] { return durable_.load() >= target; });
}

bool WalSync::Checkpoint(sqlite3*& db) {
    if (db == nullptr) {
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db, 100);
    }
    // A first read opens the log on this connection (a checkpoint before any read may do nothing).
    if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    int logFrames = -1, checkpointed = -1;
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
    // A passive checkpoint flushes the whole log before it copies any of it into the database,
    // so each commit in the log is durable once it returns, however much it could copy.
    return rc == SQLITE_OK && logFrames >= 0;
}

void WalSync::Run() {
    sqlite3* db = nullptr;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        wake_.wait(lock, [&] { return stop_ || commits_.load() > durable_.load(); });
        if (stop_) break;
        // The saves of one moment (a purchase, its level-up, its quest) share one flush.
        wake_.wait_for(lock, delay_, [&] { return stop_; });
        if (stop_) break;
        const uint64_t target = commits_.load();
        lock.unlock();
        const bool ok = Checkpoint(db);
        lock.lock();
        if (ok) {
            lock.unlock();
            Advance(target);
            lock.lock();
        } else {
            failures_.fetch_add(1);
            wake_.wait_for(lock, retry_, [&] { return stop_; });
        }
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace engine
