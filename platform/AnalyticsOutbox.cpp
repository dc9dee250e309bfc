/*
 * Keeps the event queue in one SQLite table, reached over two connections: the frame thread's
 * appends, counts and trims go through one, the sender's reads, deletes and checkpoints through
 * the other. Ids ascend, so the lowest id is the oldest event both for sending and for dropping.
 * Both sides adjust one atomic row count. The frame's commits report how long the write-ahead log
 * is, and Checkpoint acts on that number.
 */
#include "platform/AnalyticsOutbox.h"

#include <sqlite3.h>

#include "engine/SqliteStatement.h"

namespace platform {
namespace {

// The connection's own message tells more than the code, but a failed open can leave a null
// handle, and then the code's generic text has to do.
std::string Reason(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

int lastCode = SQLITE_OK;  // of the last failed call, for Open's caller

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    lastCode = rc;
    if (error) *error = Reason(db, rc);
    return false;
}

// A kill of the process keeps every committed row (WAL + NORMAL syncs at checkpoints);
// only a power cut could lose the last few, and that costs no fsync per event.
bool OpenConnection(const std::string& file, sqlite3** db, std::string* error) {
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must never use the same
    // handle at once.
    int rc = sqlite3_open_v2(file.c_str(), db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still hands back a handle. It is closed after its message is read, and
    // nulled so that Close does not free it again.
    if (rc != SQLITE_OK) {
        if (error) *error = Reason(*db, rc);
        sqlite3_close_v2(*db);
        *db = nullptr;
        return false;
    }
    // Waits only ever meet the other side's short local transaction, never the network.
    sqlite3_busy_timeout(*db, 5000);
    // SQLite reads the file only when a statement needs it, so a file that is no database fails
    // here rather than in the open, and Exec keeps the code for Open to judge.
    return Exec(*db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error);
}

using Statement = engine::SqliteStatement;

}  // namespace

AnalyticsOutbox::~AnalyticsOutbox() {
    Close();
}

bool AnalyticsOutbox::Open(const std::string& folder, std::string* error) {
    Close();
    lastCode = SQLITE_OK;
    file_ = folder + "/" + kFileName;
    if (!OpenConnection(file_, &frameDb_, error) ||
        !Exec(frameDb_,
              "CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)",
              error) ||
        !OpenConnection(file_, &senderDb_, error)) {
        // The low eight bits of an extended code are its primary code: 267 & 0xff is 11,
        // SQLITE_CORRUPT.
        int primary = lastCode & 0xff;
        corrupt_ = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        Close();
        return false;
    }
    corrupt_ = false;
    if (sqlite3_prepare_v2(frameDb_, "INSERT INTO outbox(body) VALUES (?1)", -1, &insert_, nullptr) !=
        SQLITE_OK) {
        if (error) *error = Reason(frameDb_, SQLITE_ERROR);
        Close();
        return false;
    }
    // The table is counted once; afterwards size_ is kept by arithmetic, so an append needs no
    // scan.
    Statement count(frameDb_, "SELECT COUNT(*) FROM outbox");
    size_ = count.ok() && sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : 0;
    // A file left over-full by a larger bound is brought down now.
    if (!Trim(error)) {
        Close();
        return false;
    }
    return true;
}

// The statement goes before its connection. Finalize and close accept null, so a half-done Open
// and a repeated Close both pass through here. The sender thread must have ended, as its
// connection is closed too. The drop counters are kept.
void AnalyticsOutbox::Close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close_v2(senderDb_);
    senderDb_ = nullptr;
    sqlite3_close_v2(frameDb_);
    frameDb_ = nullptr;
    size_ = 0;
}

bool AnalyticsOutbox::Append(const std::string& body, std::string* error) {
    if (!insert_) {
        if (error) *error = "the outbox is not open";
        return false;
    }
    sqlite3_reset(insert_);
    sqlite3_bind_text(insert_, 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(insert_);
    // Reset even after a failure, so the statement does not stay active; clearing the bindings
    // frees the copied event text.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE) {
        if (error) *error = Reason(frameDb_, rc);
        return false;
    }
    ++size_;
    return Trim(error);
}

bool AnalyticsOutbox::Trim(std::string* error) {
    if (size_ <= capacity_) return true;
    Statement trim(frameDb_, "DELETE FROM outbox WHERE id IN (SELECT id FROM outbox ORDER BY id LIMIT ?1)");
    if (!trim.ok()) {
        if (error) *error = Reason(frameDb_, SQLITE_ERROR);
        return false;
    }
    // Just the surplus goes: with 50,003 rows and a capacity of 50,000 the limit is 3, and the
    // three lowest ids are deleted.
    sqlite3_bind_int64(trim.get(), 1, size_ - capacity_);
    if (sqlite3_step(trim.get()) != SQLITE_DONE) {
        if (error) *error = Reason(frameDb_, SQLITE_ERROR);
        return false;
    }
    int64_t gone = sqlite3_changes64(frameDb_);
    size_ -= gone;
    dropped_ += gone;
    droppedTotal_ += gone;
    return true;
}

void AnalyticsOutbox::CheckpointInBackground() {
    if (!frameDb_) return;
    // Replaces the connection's automatic checkpoint: only counts the log's pages.
    sqlite3_wal_hook(
        frameDb_,
        [](void* self, sqlite3*, const char*, int pages) {
            // Runs on the frame thread within its commit, so it does no more than store the count.
            static_cast<AnalyticsOutbox*>(self)->walPages_ = pages;
            return SQLITE_OK;
        },
        this);
}

void AnalyticsOutbox::Checkpoint() {
    constexpr int kPages = 1000;  // as SQLite's own automatic checkpoint
    // At 999 pages nothing happens, at 1000 the log is copied. The count stays 0 until
    // CheckpointInBackground has set the hook.
    if (!senderDb_ || walPages_ < kPages) return;
    walPages_ = 0;
    // Passive mode copies what it can without waiting for the other connection.
    sqlite3_wal_checkpoint_v2(senderDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int64_t AnalyticsOutbox::TakeDropped() {
    int64_t n = dropped_;
    dropped_ = 0;
    return n;
}

std::vector<AnalyticsOutbox::Row> AnalyticsOutbox::Oldest(int max, std::string* error) {
    std::vector<Row> rows;
    if (!senderDb_) return rows;
    Statement select(senderDb_, "SELECT id, body FROM outbox ORDER BY id LIMIT ?1");
    if (!select.ok()) {
        if (error) *error = Reason(senderDb_, SQLITE_ERROR);
        return rows;
    }
    sqlite3_bind_int(select.get(), 1, max);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        Row row;
        row.id = sqlite3_column_int64(select.get(), 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        // The length is asked for after the text, so it counts the bytes of the form just
        // returned.
        row.body.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
        rows.push_back(std::move(row));
    }
    // Rows read before an error are still returned, so the caller has to look at both.
    if (rc != SQLITE_DONE && error) *error = Reason(senderDb_, rc);
    return rows;
}

// AUTOINCREMENT never reuses an id, so events appended during a send lie above the batch: after a
// batch ending at 500, row 501 stays. Rows that Trim already took are not in the count, so size_
// is not lowered twice for them.
int64_t AnalyticsOutbox::RemoveThrough(int64_t id, std::string* error) {
    if (!senderDb_) return 0;
    Statement remove(senderDb_, "DELETE FROM outbox WHERE id <= ?1");
    if (!remove.ok()) {
        if (error) *error = Reason(senderDb_, SQLITE_ERROR);
        return 0;
    }
    sqlite3_bind_int64(remove.get(), 1, id);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) {
        if (error) *error = Reason(senderDb_, SQLITE_ERROR);
        return 0;
    }
    int64_t gone = sqlite3_changes64(senderDb_);
    size_ -= gone;
    return gone;
}

}  // namespace platform
