#pragma once
// Where the save text is kept, with a backup so that a text that no longer reads does not
// lose the park. A slot is a preferences key ("isleopolis") or a file path; its companions
// are the same name + ".bak" (the previous good text), + ".corrupt" (the last text that
// could not be read, kept for inspection) and + ".newer" (the last text written by a newer
// version of the game, kept whole because this version drops the fields it does not know).
//
// Writing: the text in the slot, when it is good, becomes the backup and the new text takes
// its place; in the preferences store both land in the one transaction of the flush. A text
// is good when it is the one last written or read here, or when it parses.
//
// Reading: the slot's text is handed to `apply`, which reads it into the record or fails
// without touching the record. When it fails, the text is kept as ".corrupt" and the backup
// is handed to `apply` instead; a slot without a text but with a backup reads the backup.
// A text that failed is never made the backup by a later write. The caller writes the log
// lines.

#include <functional>
#include <optional>
#include <string>

class SaveTextStore {
public:
    struct Slot {
        bool isFile = false;
        std::string name;  // the preferences key or the file path
    };

    enum class Source { none, main, backup };

    // (text, where to put the reason for a failure) -> whether the text was read.
    using Apply = std::function<bool(const std::string& text, std::string* error)>;

    struct ReadResult {
        Source source = Source::none;
        std::string mainError;     // why the slot's text did not read ("" when it did)
        bool keptCorrupt = false;  // the text that did not read is now under CorruptName
        bool hasBackup = false;
        std::string backupError;  // why the backup did not read
    };

    // True when the slot holds a text.
    static bool Exists(const Slot& slot);
    // True when the slot or its backup holds a text (a store left with only the backup still
    // holds the park).
    static bool ExistsWithBackup(const Slot& slot);

    // Writes the text (backup first) and flushes the preferences store, in both modes.
    // False when the text could not be stored; *error says why.
    bool Write(const Slot& slot, const std::string& text, std::string* error);

    // Reads the slot; Source::none when it holds nothing readable, nor does its backup.
    ReadResult Read(const Slot& slot, const Apply& apply);

    // Keeps a text from a newer version of the game under NewerName; false when it could
    // not be stored.
    static bool KeepNewer(const Slot& slot, const std::string& text);

    // Removes the slot's companion files (file mode) and forgets the last good text.
    void ForgetCompanions(const Slot& slot);

    // Before the store is wiped: the slot's text, its backup and the last unreadable text are
    // read, to be put back aside by RestoreAside once the wipe is done, so that a wipe never
    // destroys what the player had.
    struct Aside {
        std::optional<std::string> main, backup, corrupt;
        // What an earlier wipe kept aside, kept on where this one has nothing in its place.
        std::optional<std::string> removed, removedBackup;
    };
    static Aside TakeAside(const Slot& slot);
    // Writes them as RemovedName, RemovedBackupName and CorruptName; false when one could not
    // be stored.
    static bool RestoreAside(const Slot& slot, const Aside& aside);

    static std::string BackupName(const Slot& slot) { return slot.name + ".bak"; }
    static std::string CorruptName(const Slot& slot) { return slot.name + ".corrupt"; }
    static std::string NewerName(const Slot& slot) { return slot.name + ".newer"; }
    static std::string RemovedName(const Slot& slot) { return slot.name + ".removed"; }
    static std::string RemovedBackupName(const Slot& slot) { return slot.name + ".removed.bak"; }

private:
    bool IsGood(const std::string& text) const;
    static bool ReadText(const Slot& slot, const std::string& name, std::string& out, std::string* error);
    static bool Keep(const Slot& slot, const std::string& name, const std::string& text);

    std::optional<std::string> lastGood_;
    // The slot's text that last failed to read: it parses, maybe, but must never become the
    // backup.
    std::optional<std::string> lastBad_;
};
