#pragma once
// The durable queue of analytics events: table outbox(id, body) in the SQLite file
// "analytics_outbox.db" of the save folder. The frame thread appends (one short
// transaction, no network, so an event is on disk in the frame that made it); the sender
// thread reads the oldest rows and deletes them once the collector has them. Each side
// has its own connection. At most `capacity` rows are kept: past it the oldest go.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class AnalyticsOutbox {
public:
    static constexpr const char* kFileName = "analytics_outbox.db";
    static constexpr int64_t kDefaultCapacity = 50'000;

    struct Row {
        int64_t id = 0;
        std::string body;
    };

    explicit AnalyticsOutbox(int64_t capacity = kDefaultCapacity) : capacity_(capacity) {}
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Opens (creating when missing) the outbox in `folder`; false with the reason.
    bool Open(const std::string& folder, std::string* error);
    void Close();
    bool IsOpen() const { return frameDb_ != nullptr; }
    // The last Open failed because the file is not a usable database.
    bool corrupt() const { return corrupt_; }
    std::string FilePath() const { return file_; }

    // Frame thread. Appends one event (its JSON text) and trims the oldest rows past the
    // capacity; false with the reason when it could not be written.
    bool Append(const std::string& body, std::string* error);
    // Frame thread. Rows dropped for the bound since the last call.
    int64_t TakeDropped();
    // Frame thread. Rows dropped for the bound since the outbox was made.
    int64_t droppedTotal() const { return droppedTotal_; }

    // Sender thread. Up to `max` of the oldest rows, oldest first.
    std::vector<Row> Oldest(int max, std::string* error);
    // Sender thread. Deletes every row up to and including `id`; how many went.
    int64_t RemoveThrough(int64_t id, std::string* error);

    // Frame thread, once the sender runs: the sender copies the log into the file
    // (Checkpoint) so the frame never does; without it the frame's commits do it.
    void CheckpointInBackground();
    // Sender thread. Copies the write-ahead log into the file once it has grown.
    void Checkpoint();

    // Rows in the outbox now (either thread).
    int64_t size() const { return size_.load(); }
    int64_t capacity() const { return capacity_; }

private:
    bool Trim(std::string* error);

    int64_t capacity_;
    std::string file_;
    sqlite3* frameDb_ = nullptr;
    sqlite3* senderDb_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::atomic<int64_t> size_{0};
    std::atomic<int> walPages_{0};
    int64_t dropped_ = 0;
    int64_t droppedTotal_ = 0;
    bool corrupt_ = false;
};

}  // namespace platform
