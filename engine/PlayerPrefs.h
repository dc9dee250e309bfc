#pragma once
// The key-value preferences store the game keeps its save and settings in.
//
// Values live in a cache loaded when the store opens; Set*/Delete* change only the
// cache and Save() writes every pending change in one transaction, so a crash leaves
// either all of them or none on disk. A failed Save keeps the changes pending for the
// next one. Close() without Save drops them, as a killed process would.
//
// On disk: SQLite file "prefs.db" in a folder, table prefs(key, kind, value). A file
// that is not a usable store is repaired all or nothing: a fresh store with whatever entries
// could still be read is built beside it, the damaged file is moved aside (never
// overwritten) and the fresh one renamed into its place; a file or folder that cannot
// be written (read-only, a full disk) leaves the store working in memory for the session,
// starting from the entries the file holds. A file another program holds locked is not
// waited for on a frame: a save waits a few milliseconds at most, then keeps its changes
// pending and retries (see RetryPending).
//
// A save costs the frame no disk flush: in write-ahead-log mode a commit is in the operating
// system's cache when Save returns, so a killed process keeps it, and a worker thread with a
// connection of its own flushes it to the disk shortly after (see WalSync); a power cut costs
// at most that last moment. MakeDurable flushes at once, at a pause or an exit. Main thread
// only (the worker is internal).

#include <functional>
#include <string>

#include "engine/DateTime.h"

namespace engine {

class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the pending changes; false when they could not be written, with the reason in
    // *error, or in the log when no error string is given.
    static bool Save(std::string* error = nullptr);

    // A save that found the file locked by another program (or a store that opened while it
    // was) keeps its changes pending; this writes them, at most once a second of `nowSeconds`,
    // until they land. The engine calls it every frame.
    static void RetryPending(double nowSeconds);
    // At exit: waits up to two seconds for a locked file to write what is still pending; true
    // when nothing is left pending.
    static bool SaveBeforeExit();

    // Flushes every save made so far to the disk now, on this thread (one fsync of the log):
    // for a pause or an exit. True when they are all durable (also when there is nothing to do).
    static bool MakeDurable();
    // Every save made so far is on the disk (true for a store with nothing to flush, or none).
    static bool IsDurable();
    // Waits up to `timeoutSeconds` for the worker to flush every save made so far.
    static bool WaitUntilDurable(double timeoutSeconds);

    // Opens prefs.db in `folder`, closing the store that was open (its unsaved changes
    // are dropped). The first use without Open opens PersistentData::Folder().
    static void Open(const std::string& folder);
    static void Close();
    static bool IsOpen();
    // Open and backed by a file (false when working in memory only or closed).
    static bool IsPersistent();
    // The prefs.db path of the open store; "" when closed.
    static std::string FilePath();

    // When the store has no `key`, looks in the copies of damaged stores that were moved aside
    // (newest first, each copy once) and brings back the entries of the first one holding it
    // that the store lacks; true when it did. For stores emptied by a failed repair.
    static bool RestoreFromMovedAside(const std::string& key);
    // Where the store notes the moved-aside copies already looked in.
    static constexpr const char* kCheckedAsideKey = "PlayerPrefs.checkedAside";

    // Where the time stamp in the name of a moved-aside corrupt file comes from (UTC).
    // An empty function restores the default, the engine's Clock.
    static void SetTimeSource(std::function<DateTime()> source);
};

}  // namespace engine
