#pragma once
// Ships the outbox to the collector from a worker thread: the oldest rows as one JSON
// batch {"api_key": KEY, "batch": [event, ...]} POSTed over HTTPS (certificates checked)
// to ENDPOINT/batch/. Rows leave the outbox only after a 2xx answer; a failed send is
// tried again after a growing pause. A repeat after a kill carries the same uuid, so the
// collector can drop it. The frame thread only wakes the sender and reads its counters.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsSettings.h"

namespace platform {

class AnalyticsOutbox;

class AnalyticsSender {
public:
    struct Options {
        int batchSize = 500;
        int retryMinMs = 1000;  // first pause after a failed send; doubles each time
        int retryMaxMs = 60'000;
        int connectTimeoutMs = 5000;
        int requestTimeoutMs = 15'000;
    };

    // Without a usable collector in `settings` the thread only looks after the outbox file.
    AnalyticsSender(AnalyticsOutbox& outbox, AnalyticsSettings settings, Options options);
    ~AnalyticsSender();
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    void Start();
    // Ends the thread; a transfer in flight is abandoned within a fraction of a second,
    // whatever the collector does. Its rows stay in the outbox for the next run.
    void Stop();
    // New rows are waiting (cheap; never waits on the sender).
    void Wake();

    int64_t sent() const { return sent_.load(); }
    int64_t failures() const { return failures_.load(); }
    // Lines for the log, which only the frame thread writes.
    std::vector<std::string> TakeLog();

private:
    void Run();
    // One POST; true on a 2xx, else false with a short reason (never the key or body).
    bool Post(const std::string& body, std::string* why);
    void Note(std::string line);
    void Pause(int ms);

    AnalyticsOutbox& outbox_;
    AnalyticsSettings settings_;
    Options options_;
    void* curl_ = nullptr;  // the worker's HTTP handle
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool send_ = false;
    bool pending_ = true;  // guarded by mutex_
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> sent_{0};
    std::atomic<int64_t> failures_{0};
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace platform
