#include "engine/PlayerPrefs.h"

#include "engine/Clock.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/PersistentData.h"
#include "engine/SqliteStatement.h"
#include "engine/WalSync.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Kind { string, integer, real };

struct Value {
    Kind kind = Kind::string;
    std::string text;
    int integer = 0;
    float real = 0.0f;
};

using Cache = std::unordered_map<std::string, Value>;

struct Store {
    bool open = false;
    sqlite3* db = nullptr;  // null while working in memory only
    std::string file;
    Cache cache;
    std::unordered_set<std::string> dirty;  // keys set or deleted since the last save
    bool clearAll = false;                  // DeleteAll since the last save
    std::string inMemoryReason;             // why there is no file behind the store
    // Another program held the file locked when the store opened: the session runs from what
    // could be read, and the file is taken up at the next save (or retry) that finds it free.
    bool waitingForFile = false;
    bool busy = false;  // the last save found the file locked: retried on the timer
    double lastRetry = -1e9;
    std::function<DateTime()> timeSource;
    // Flushes the commits to the disk off the frame thread; null when the store is not in
    // write-ahead-log mode (each commit is flushed as it is made there) or has no file.
    std::unique_ptr<WalSync> sync;
};

Store& S() {
    static Store store;
    return store;
}

DateTime Now() {
    const Store& s = S();
    return s.timeSource ? s.timeSource() : Clock::UtcNow();
}

using Statement = SqliteStatement;

std::string Reason(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int sys = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (sys != 0 && (rc & 0xff) != SQLITE_FULL) text += fmt::format(": {}", std::strerror(sys));
    return text;
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Outcome { ok, corrupt, unusable, busy };

// A save on the frame thread waits this long for another writer, then fails and is retried.
constexpr int kFrameBusyMs = 2;
// Opening at start-up is not a frame: a lock that goes at once is waited for.
constexpr int kOpenBusyMs = 300;
// At exit nothing is drawn any more: the session's pending changes are worth a longer wait.
constexpr int kExitBusyMs = 2000;
constexpr double kRetrySeconds = 1.0;
// A commit waits at most this long on the worker for its flush (the saves of one moment share
// one); a flush that failed is tried again after kSyncRetry. Together well under a second.
constexpr std::chrono::milliseconds kSyncDelay{200};
constexpr std::chrono::milliseconds kSyncRetry{500};
// The frame connection never checkpoints while the worker keeps the log short; only a log
// the worker cannot checkpoint for long (another program's checkpoint) is copied back here.
constexpr int kFrameAutoCheckpointPages = 4000;

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

struct Opened {
    Outcome outcome = Outcome::ok;
    sqlite3* db = nullptr;
    std::string reason;
    Cache cache;
    int badRows = 0;
    std::string firstBadKey;
    // In write-ahead-log mode, with a SQLite that lets a worker thread have a connection of its
    // own: commits are flushed off the frame thread.
    bool flushOffThread = false;
};

Opened Failure(Opened& o, int rc) {
    o.outcome = IsCorruption(rc) ? Outcome::corrupt : IsBusy(rc) ? Outcome::busy : Outcome::unusable;
    o.reason = Reason(o.db, rc);
    sqlite3_close_v2(o.db);
    o.db = nullptr;
    return std::move(o);
}

Opened Corrupt(Opened& o, std::string reason) {
    o.outcome = Outcome::corrupt;
    o.reason = std::move(reason);
    sqlite3_close_v2(o.db);
    o.db = nullptr;
    return std::move(o);
}

// The table must be exactly prefs(key TEXT PRIMARY KEY, kind TEXT, value); anything else
// is somebody else's file or a damaged one, and is not ours to write into.
bool HasOurShape(sqlite3* db, int& rc) {
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info.ok()) {
        rc = info.rc();
        return false;
    }
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", nullptr, 0}};
    int index = 0;
    while (info.Step() == SQLITE_ROW) {
        if (index >= 3) return false;
        const Column& want = kExpected[index++];
        if (info.Text(1) != want.name) return false;
        if (want.type != nullptr && strcasecmp(info.Text(2).c_str(), want.type) != 0) return false;
        if (sqlite3_column_int(info.get(), 5) != want.pk) return false;
    }
    rc = info.rc() == SQLITE_DONE ? SQLITE_OK : info.rc();
    return rc == SQLITE_OK && index == 3;
}

// Reads one row into a value; false when the value does not fit its kind.
bool ReadRow(Statement& rows, Value& out) {
    std::string kind = rows.Text(1);
    int type = sqlite3_column_type(rows.get(), 2);
    if (kind == "string") {
        if (type != SQLITE_TEXT && type != SQLITE_BLOB && type != SQLITE_NULL) return false;
        out.kind = Kind::string;
        const void* p = type == SQLITE_BLOB ? sqlite3_column_blob(rows.get(), 2)
                                            : static_cast<const void*>(sqlite3_column_text(rows.get(), 2));
        if (p != nullptr) {
            out.text.assign(static_cast<const char*>(p),
                            static_cast<size_t>(sqlite3_column_bytes(rows.get(), 2)));
        }
        return true;
    }
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(rows.get(), 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out.kind = Kind::integer;
        out.integer = static_cast<int>(v);
        return true;
    }
    if (kind == "float") {
        // SQLite stores NaN as NULL; reading it back as NaN keeps what was set.
        if (type == SQLITE_NULL) {
            out.kind = Kind::real;
            out.real = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        out.kind = Kind::real;
        out.real = static_cast<float>(sqlite3_column_double(rows.get(), 2));
        return true;
    }
    return false;
}

Opened OpenDatabase(const std::string& file) {
    Opened o;
    int rc = sqlite3_open_v2(file.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(o, rc);
    sqlite3_extended_result_codes(o.db, 1);
    // Until the file has proven to be ours, closing must not checkpoint a journal into it
    // (or delete the journal): a damaged file is moved aside exactly as it was found.
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another program writing at the same moment: wait a little rather than fail.
    sqlite3_busy_timeout(o.db, kOpenBusyMs);
    if (sqlite3_db_readonly(o.db, "main") == 1) {
        o.outcome = Outcome::unusable;
        o.reason = "the file is read-only";
        sqlite3_close_v2(o.db);
        o.db = nullptr;
        return o;
    }

    {
        Statement check(o.db, "PRAGMA quick_check");
        if (!check.ok()) return Failure(o, check.rc());
        while (check.Step() == SQLITE_ROW) {
            std::string row = check.Text(0);
            if (row != "ok") return Corrupt(o, "integrity check: " + row);
        }
        if (check.rc() != SQLITE_DONE) return Failure(o, check.rc());
    }

    bool fresh = false;
    {
        Statement objects(o.db,
                          "SELECT (SELECT count(*) FROM sqlite_master), "
                          "(SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs')");
        if (!objects.ok()) return Failure(o, objects.rc());
        if (objects.Step() != SQLITE_ROW) return Failure(o, objects.rc());
        int all = sqlite3_column_int(objects.get(), 0);
        int prefs = sqlite3_column_int(objects.get(), 1);
        if (all == 0) {
            fresh = true;
        } else if (prefs == 0) {
            return Corrupt(o, "it has no prefs table");
        } else if (!HasOurShape(o.db, rc)) {
            if (rc != SQLITE_OK) return Failure(o, rc);
            return Corrupt(
                o, "its prefs table does not have the columns key TEXT PRIMARY KEY, kind TEXT, value");
        }
    }

    {
        Statement wal(o.db, "PRAGMA journal_mode=WAL");
        if (!wal.ok()) return Failure(o, wal.rc());
        if (wal.Step() != SQLITE_ROW) return Failure(o, wal.rc());
        std::string mode = wal.Text(0);
        o.flushOffThread = mode == "wal" && sqlite3_threadsafe() != 0;
        // Some file systems cannot share memory between processes; the rollback journal
        // still makes each save one transaction there.
        if (mode != "wal") {
            Debug::LogWarning(fmt::format(
                "PlayerPrefs: {} cannot use write-ahead logging; journal mode is {}", file, mode));
        }
    }
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // With the log, a commit that returned survives a killed process and never damages the
    // store; only a power cut can lose it until the worker's flush (see WalSync). Without the
    // log or the worker, every commit is flushed as it is made.
    const std::string sync = o.flushOffThread
                                 ? fmt::format("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint={}",
                                               kFrameAutoCheckpointPages)
                                 : std::string("PRAGMA synchronous=FULL");
    if ((rc = sqlite3_exec(o.db, sync.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Failure(o, rc);
    }
    if (fresh) {
        rc = sqlite3_exec(o.db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)", nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure(o, rc);
    }

    Statement rows(o.db, "SELECT key, kind, value FROM prefs");
    if (!rows.ok()) return Failure(o, rows.rc());
    while (rows.Step() == SQLITE_ROW) {
        Value value;
        bool keyIsText = sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT;
        std::string key = rows.Text(0);
        if (!keyIsText || !ReadRow(rows, value)) {
            if (o.badRows++ == 0) o.firstBadKey = key;
            continue;
        }
        o.cache.emplace(std::move(key), std::move(value));
    }
    if (rows.rc() != SQLITE_DONE) return Failure(o, rows.rc());
    sqlite3_busy_timeout(o.db, kFrameBusyMs);
    return o;
}

// SQLite takes '?' and '#' in a file: name as the start of its parameters.
std::string UriFor(const std::string& file, const char* parameters) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

// Every entry of a file that cannot be used as the store (damaged, read-only, on a full disk)
// that can still be read, row by row until the first one that cannot: they are the player's,
// and a fresh store or a session in memory starts from them instead of from nothing.
// Read-only: the file is left exactly as it is.
Cache ReadWhatCanBeRead(const std::string& file) {
    Cache cache;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return cache;
    // A write-ahead log needs its shared-memory file, which a read-only folder or a full disk
    // may not allow; "immutable" then reads the main file alone (what was last checkpointed).
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = UriFor(file, parameters);
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            // Lets the table be read when the schema points past the end of a cut-short file.
            sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
            Statement rows(db, "SELECT key, kind, value FROM prefs");
            if (rows.ok()) {
                while (rows.Step() == SQLITE_ROW) {
                    Value value;
                    if (sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT && ReadRow(rows, value)) {
                        cache.insert_or_assign(rows.Text(0), std::move(value));
                    }
                }
            }
        }
        sqlite3_close_v2(db);
        if (!cache.empty()) break;
    }
    return cache;
}

std::string Entries(size_t n) {
    return n == 1 ? "1 entry" : fmt::format("{} entries", n);
}

std::string Stamp(DateTime t) {
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

bool PathTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Moves the damaged file and its journal files to an unused "corrupt" name so nothing
// is overwritten; returns the new name of the database file, or "" with `error` set.
std::string MoveAside(const std::string& file, std::string& error) {
    const std::string base = file + ".corrupt-" + Stamp(Now());
    std::string target;
    for (int n = 1; n < 1000 && target.empty(); ++n) {
        std::string candidate = n == 1 ? base : fmt::format("{}-{}", base, n);
        if (!PathTaken(candidate) && !PathTaken(candidate + "-wal") && !PathTaken(candidate + "-shm") &&
            !PathTaken(candidate + "-journal")) {
            target = candidate;
        }
    }
    if (target.empty()) {
        error = "no free name to move it to";
        return "";
    }
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        error = fmt::format("moving it to {} failed: {}", target, std::strerror(errno));
        return "";
    }
    // A journal left beside a fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string from = file + suffix;
        if (PathTaken(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            error = fmt::format("moving {} aside failed: {}", from, std::strerror(errno));
            return "";
        }
    }
    return target;
}

// `cache` is what could be read from the file, if anything: the session starts from it.
void KeepInMemory(Store& s, const std::string& why, Cache cache = {}) {
    const std::string read = cache.empty() ? "" : fmt::format("read its {}, and ", Entries(cache.size()));
    Debug::LogError(
        fmt::format("PlayerPrefs: {}; {}preferences are kept in memory for this session", why, read));
    s.db = nullptr;
    s.inMemoryReason = why;
    s.cache = std::move(cache);
}

void EnsureOpen() {
    if (!S().open) PlayerPrefs::Open(PersistentData::Path());
}

void MarkDirty(Store& s, const std::string& key) {
    s.dirty.insert(key);
}

const Value* Find(const std::string& key, Kind kind) {
    EnsureOpen();
    const Cache& cache = S().cache;
    auto it = cache.find(key);
    return it != cache.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Set(const std::string& key, Value value) {
    EnsureOpen();
    Store& s = S();
    s.cache.insert_or_assign(key, std::move(value));
    MarkDirty(s, key);
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
    return (rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) == SQLITE_OK;
}

bool WriteChange(Statement& upsert, Statement& erase, const std::string& key, const Value* value, int& rc) {
    Statement& stmt = value != nullptr ? upsert : erase;
    sqlite3_stmt* st = stmt.get();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value != nullptr) {
        switch (value->kind) {
            case Kind::string:
                sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text64(st, 3, value->text.data(), value->text.size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
                break;
            case Kind::integer:
                sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(st, 3, value->integer);
                break;
            case Kind::real:
                sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, static_cast<double>(value->real));
                break;
        }
    }
    rc = stmt.Step();
    return rc == SQLITE_DONE;
}

void SyncFolder(const std::string& file) {
    const std::string folder = fs::path(file).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void RemoveWithJournals(const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((file + suffix).c_str());
}

// A whole store with `cache` in it, written and closed as one file (no journal left beside
// it), so that renaming it into place swaps the damaged store for the repaired one at once.
bool BuildStore(const std::string& file, const Cache& cache, std::string& error) {
    RemoveWithJournals(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK && Exec(db, "PRAGMA journal_mode=DELETE", rc) &&
              Exec(db, "PRAGMA synchronous=FULL", rc) &&
              Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)", rc) &&
              Exec(db, "BEGIN IMMEDIATE", rc);
    if (ok) {
        Statement upsert(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
        Statement erase(db, "DELETE FROM prefs WHERE key = ?1");
        ok = upsert.ok() && erase.ok();
        if (!ok) rc = upsert.ok() ? erase.rc() : upsert.rc();
        for (auto it = cache.begin(); ok && it != cache.end(); ++it) {
            ok = WriteChange(upsert, erase, it->first, &it->second, rc);
        }
    }
    if (ok) ok = Exec(db, "COMMIT", rc);
    if (!ok) error = Reason(db, rc);
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        ok = false;
        error = "closing it failed";
    }
    if (!ok) RemoveWithJournals(file);
    return ok;
}

// The moved-aside copies of `file` in its folder, newest first (their names carry the time).
std::vector<std::string> MovedAsideCopies(const std::string& file) {
    std::vector<std::string> copies;
    const fs::path path(file);
    const std::string prefix = path.filename().string() + ".corrupt-";
    std::error_code ec;
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (!journal) copies.push_back(it->path().string());
    }
    std::sort(copies.rbegin(), copies.rend());
    return copies;
}

// The store's file from now on, with the worker that flushes its commits when it keeps a log.
void Attach(Store& s, Opened& o) {
    s.db = o.db;
    o.db = nullptr;
    if (o.flushOffThread) s.sync = std::make_unique<WalSync>(s.file, kSyncDelay, kSyncRetry);
}

// A forked child has the parent's worker object but not its thread: it is left as it is.
void StopSync(Store& s) {
    if (s.sync && !s.sync->OwnedByThisProcess()) {
        static_cast<void>(s.sync.release());
    }
    s.sync.reset();
}

// A kill inside MoveAside, after the damaged file went and before its journals followed, leaves
// them where the repaired store is about to go, where they would be replayed into it: they join
// the newest moved-aside copy, the file they belong to. False when one cannot be moved.
bool JoinStrayJournals(const std::string& file) {
    const std::vector<std::string> copies = MovedAsideCopies(file);
    bool joined = true;
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        const std::string stray = file + suffix;
        if (!PathTaken(stray)) continue;
        const std::string home = copies.empty() ? "" : copies.front() + suffix;
        if (home.empty() || PathTaken(home) || std::rename(stray.c_str(), home.c_str()) != 0) {
            joined = false;
            continue;
        }
        Debug::LogWarning(
            fmt::format("PlayerPrefs: moved {} to {}, beside the file it belongs to", stray, home));
    }
    return joined;
}

// The file a locked start could not open, taken up now that it may be free: what it holds,
// with the session's changes over it. False with `why` while it is still locked; a file that
// turns out unusable leaves the session in memory.
bool TakeUpFile(Store& s, std::string& why) {
    Opened o = OpenDatabase(s.file);
    if (o.outcome == Outcome::busy) {
        s.busy = true;
        why = fmt::format("{} is still locked by another program ({})", s.file, o.reason);
        return false;
    }
    s.waitingForFile = false;
    s.busy = false;
    if (o.outcome != Outcome::ok) {
        KeepInMemory(s, fmt::format("cannot open {} ({})", s.file, o.reason), std::move(s.cache));
        why = fmt::format("the preferences are kept in memory for this session ({})", s.inMemoryReason);
        return false;
    }
    Cache merged = s.clearAll ? Cache{} : std::move(o.cache);
    for (const std::string& key : s.dirty) {
        auto it = s.cache.find(key);
        if (it != s.cache.end()) {
            merged.insert_or_assign(key, it->second);
        } else {
            merged.erase(key);
        }
    }
    s.cache = std::move(merged);
    Attach(s, o);
    Debug::Log(fmt::format("PlayerPrefs: {} is free again; writing the session's changes", s.file));
    return true;
}

}  // namespace

void PlayerPrefs::Open(const std::string& folder) {
    Close();
    Store& s = S();
    s.open = true;
    s.file = (fs::path(folder) / "prefs.db").string();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec && !fs::is_directory(folder)) {
        KeepInMemory(s, fmt::format("cannot use the folder {} ({})", folder,
                                    PersistentData::FolderProblem(folder, ec)));
        return;
    }

    // A repair builds the new store beside the damaged one and renames it into place; a start
    // after a kill between moving the damaged file aside and that rename finishes the repair,
    // and one after a kill while building it starts the repair over.
    const std::string repaired = s.file + ".repair";
    if (PathTaken(repaired)) {
        if (!PathTaken(s.file) && !PathTaken(repaired + "-journal") && JoinStrayJournals(s.file) &&
            std::rename(repaired.c_str(), s.file.c_str()) == 0) {
            SyncFolder(s.file);
            Debug::LogWarning(
                fmt::format("PlayerPrefs: finished the repair of {} that an earlier run began", s.file));
        } else {
            RemoveWithJournals(repaired);
        }
    }

    Opened o = OpenDatabase(s.file);
    Cache salvaged;
    if (o.outcome == Outcome::corrupt) {
        salvaged = ReadWhatCanBeRead(s.file);
        std::string error;
        if (!BuildStore(repaired, salvaged, error)) {
            KeepInMemory(s,
                         fmt::format("{} is not a usable preferences database ({}) and a repaired store "
                                     "cannot be written beside it ({})",
                                     s.file, o.reason, error),
                         std::move(salvaged));
            return;
        }
        std::string aside = MoveAside(s.file, error);
        if (aside.empty()) {
            RemoveWithJournals(repaired);
            KeepInMemory(
                s,
                fmt::format("{} is not a usable preferences database ({}) and cannot be moved aside ({})",
                            s.file, o.reason, error),
                std::move(salvaged));
            return;
        }
        if (std::rename(repaired.c_str(), s.file.c_str()) != 0) {
            KeepInMemory(s,
                         fmt::format("{} is not a usable preferences database ({}); moved it to {} but "
                                     "the repaired store cannot take its place ({})",
                                     s.file, o.reason, aside, std::strerror(errno)),
                         std::move(salvaged));
            return;
        }
        SyncFolder(s.file);
        const std::string kept =
            salvaged.empty() ? ""
                             : fmt::format(" with the {} that could still be read", Entries(salvaged.size()));
        Debug::LogError(
            fmt::format("PlayerPrefs: {} is not a usable preferences database ({}); moved it to {} "
                        "and started a fresh store{}",
                        s.file, o.reason, aside, kept));
        o = OpenDatabase(s.file);
    }
    if (o.outcome == Outcome::busy) {
        Cache read = ReadWhatCanBeRead(s.file);
        const std::string from =
            read.empty() ? "nothing" : fmt::format("the {} it holds", Entries(read.size()));
        Debug::LogWarning(fmt::format(
            "PlayerPrefs: {} is locked by another program ({}); the game starts from {} and saves there "
            "once the lock is gone",
            s.file, o.reason, from));
        s.waitingForFile = true;
        s.cache = std::move(read);
        return;
    }
    if (o.outcome != Outcome::ok) {
        if (salvaged.empty()) salvaged = ReadWhatCanBeRead(s.file);
        KeepInMemory(s, fmt::format("cannot open {} ({})", s.file, o.reason), std::move(salvaged));
        return;
    }
    if (o.badRows > 0) {
        Debug::LogWarning(
            fmt::format("PlayerPrefs: {}: ignored {} entries whose value does not match their kind "
                        "(first key \"{}\")",
                        s.file, o.badRows, o.firstBadKey));
    }
    Attach(s, o);
    s.cache = std::move(o.cache);
}

void PlayerPrefs::RetryPending(double nowSeconds) {
    Store& s = S();
    if (!s.open || (!s.waitingForFile && !s.busy) || (!s.clearAll && s.dirty.empty())) return;
    if (nowSeconds - s.lastRetry < kRetrySeconds) return;
    s.lastRetry = nowSeconds;
    std::string error;
    if (Save(&error)) Debug::Log("PlayerPrefs: the changes that waited for a locked file are written");
}

bool PlayerPrefs::SaveBeforeExit() {
    Store& s = S();
    if (!s.open || (!s.waitingForFile && !s.busy) || (!s.clearAll && s.dirty.empty())) return true;
    if (s.db != nullptr) sqlite3_busy_timeout(s.db, kExitBusyMs);
    bool saved = Save();
    for (int i = 0; !saved && s.waitingForFile && i < kExitBusyMs / 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        saved = Save();
    }
    if (s.db != nullptr) sqlite3_busy_timeout(s.db, kFrameBusyMs);
    return saved;
}

bool PlayerPrefs::RestoreFromMovedAside(const std::string& key) {
    EnsureOpen();
    Store& s = S();
    if (s.cache.count(key) > 0 || s.file.empty()) return false;
    // Each copy is looked in once, so that a key deleted on purpose does not come back.
    std::string checked;
    if (auto it = s.cache.find(kCheckedAsideKey); it != s.cache.end() && it->second.kind == Kind::string)
        checked = it->second.text;
    const auto wasChecked = [&checked](const std::string& name) {
        return ("\n" + checked + "\n").find("\n" + name + "\n") != std::string::npos;
    };
    // Copies older than the one a key comes back from are older parks: they are done with too.
    std::vector<std::string> unchecked;
    for (const std::string& copy : MovedAsideCopies(s.file)) {
        const std::string name = fs::path(copy).filename().string();
        if (wasChecked(name)) continue;
        checked += checked.empty() ? name : "\n" + name;
        unchecked.push_back(copy);
    }
    if (unchecked.empty()) return false;
    bool restored = false;
    for (const std::string& copy : unchecked) {
        Cache found = ReadWhatCanBeRead(copy);
        if (found.count(key) == 0) continue;
        size_t count = 0;
        for (auto& [k, value] : found) {
            if (s.cache.count(k) > 0) continue;
            s.dirty.insert(k);
            s.cache.emplace(k, std::move(value));
            ++count;
        }
        Debug::LogWarning(fmt::format("PlayerPrefs: {} had no \"{}\"; restored {} from {}", s.file, key,
                                      Entries(count), copy));
        restored = true;
        break;
    }
    Value marker;
    marker.text = checked;
    s.cache.insert_or_assign(kCheckedAsideKey, std::move(marker));
    s.dirty.insert(kCheckedAsideKey);
    Save();
    return restored;
}

void PlayerPrefs::Close() {
    Store& s = S();
    // The worker's connection goes first, so the frame connection is the last one and its close
    // checkpoints the log into the database, flushed, and removes it.
    StopSync(s);
    if (s.db != nullptr) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.open = false;
    s.file.clear();
    s.cache.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.inMemoryReason.clear();
    s.waitingForFile = false;
    s.busy = false;
    s.lastRetry = -1e9;
}

bool PlayerPrefs::IsOpen() {
    return S().open;
}
bool PlayerPrefs::IsPersistent() {
    return S().db != nullptr;
}
std::string PlayerPrefs::FilePath() {
    return S().file;
}

void PlayerPrefs::SetTimeSource(std::function<DateTime()> source) {
    S().timeSource = std::move(source);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = Kind::string;
    v.text = value;
    Set(key, std::move(v));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Find(key, Kind::string);
    return v != nullptr ? v->text : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = Kind::integer;
    v.integer = value;
    Set(key, std::move(v));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Find(key, Kind::integer);
    return v != nullptr ? v->integer : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = Kind::real;
    v.real = value;
    Set(key, std::move(v));
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Value* v = Find(key, Kind::real);
    return v != nullptr ? v->real : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureOpen();
    return S().cache.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureOpen();
    Store& s = S();
    s.cache.erase(key);
    MarkDirty(s, key);
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    Store& s = S();
    s.cache.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool PlayerPrefs::Save(std::string* error) {
    EnsureOpen();
    Store& s = S();
    if (s.db == nullptr && s.waitingForFile && (s.clearAll || !s.dirty.empty())) {
        std::string why;
        if (!TakeUpFile(s, why)) {
            const std::string text =
                fmt::format("{}; the changes stay pending and are written once it is free", why);
            if (error != nullptr) {
                *error = text;
            } else {
                Debug::LogError("PlayerPrefs: " + text);
            }
            return false;
        }
    }
    if (s.db == nullptr) {
        if (error != nullptr) {
            *error =
                fmt::format("the preferences are kept in memory for this session ({})", s.inMemoryReason);
        }
        return false;
    }
    if (!s.clearAll && s.dirty.empty()) return true;

    // The reason is taken where a step fails: finalizing the statements resets the message.
    std::string reason;
    auto failed = [&](int rc) {
        reason = Reason(s.db, rc);
        return false;
    };
    int rc = SQLITE_OK;
    bool ok = Exec(s.db, "BEGIN IMMEDIATE", rc) || failed(rc);
    if (ok) {
        if (s.clearAll) ok = Exec(s.db, "DELETE FROM prefs", rc) || failed(rc);
        Statement upsert(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
        Statement erase(s.db, "DELETE FROM prefs WHERE key = ?1");
        if (ok && !upsert.ok()) ok = failed(upsert.rc());
        if (ok && !erase.ok()) ok = failed(erase.rc());
        for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
            auto found = s.cache.find(*it);
            ok = WriteChange(upsert, erase, *it, found != s.cache.end() ? &found->second : nullptr, rc) ||
                 failed(rc);
        }
        if (ok) ok = Exec(s.db, "COMMIT", rc) || failed(rc);
    }
    s.busy = !ok && IsBusy(rc);
    if (!ok) {
        if (sqlite3_get_autocommit(s.db) == 0) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        const std::string text = fmt::format(
            "saving to {} failed ({}); the changes stay pending for the next save", s.file, reason);
        if (error != nullptr) {
            *error = text;
        } else {
            Debug::LogError("PlayerPrefs: " + text);
        }
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    if (s.sync) s.sync->Committed();
    return true;
}

bool PlayerPrefs::MakeDurable() {
    Store& s = S();
    return s.sync == nullptr || s.sync->SyncNow();
}

bool PlayerPrefs::IsDurable() {
    const Store& s = S();
    return s.sync == nullptr || s.sync->Durable() >= s.sync->Commits();
}

bool PlayerPrefs::WaitUntilDurable(double timeoutSeconds) {
    Store& s = S();
    return s.sync == nullptr ||
           s.sync->WaitDurable(std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000.0)));
}

}  // namespace engine
