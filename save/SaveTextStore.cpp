/*
 * Moves save texts between a slot and its companions, with ReadText and Keep hiding whether a name
 * is a preferences key or a file. Write and Read share lastGood_ and lastBad_: Read records which
 * text was accepted or refused, and the next Write uses that to decide whether the old text may
 * replace the backup, so reading comes before writing. Around a wipe, TakeAside carries the texts
 * in memory until RestoreAside stores them again.
 */
#include "save/SaveTextStore.h"

#include <fmt/format.h>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Record.h"

using engine::AtomicFile;
using engine::PlayerPrefs;

bool SaveTextStore::Exists(const Slot& slot) {
    return slot.isFile ? AtomicFile::Exists(slot.name) : PlayerPrefs::HasKey(slot.name);
}

bool SaveTextStore::ExistsWithBackup(const Slot& slot) {
    if (Exists(slot)) return true;
    const std::string backup = BackupName(slot);
    return slot.isFile ? AtomicFile::Exists(backup) : PlayerPrefs::HasKey(backup);
}

// False with *error untouched means the name holds nothing; a file that exists but fails to read
// goes through AtomicFile::Read, which gets the error pointer.
bool SaveTextStore::ReadText(const Slot& slot, const std::string& name, std::string& out,
                             std::string* error) {
    if (!slot.isFile) {
        if (!PlayerPrefs::HasKey(name)) return false;
        out = PlayerPrefs::GetString(name);
        return true;
    }
    if (!AtomicFile::Exists(name)) return false;
    return AtomicFile::Read(name, out, error);
}

bool SaveTextStore::IsGood(const std::string& text) const {
    if (lastGood_ && *lastGood_ == text) return true;
    // A refused text may still parse as JSON, so this test comes before the parse. After a load
    // from the backup the slot still holds the refused text, and the next Write would otherwise
    // copy it over the good backup.
    if (lastBad_ && *lastBad_ == text) return false;
    nlohmann::json parsed;
    std::string ignored;
    return engine::RecordJson::ParseObject(text, parsed, &ignored);
}

bool SaveTextStore::Write(const Slot& slot, const std::string& text, std::string* error) {
    std::string previous;
    // When the old text is absent or bad, the existing backup is left as it was.
    const bool hasPrevious = ReadText(slot, slot.name, previous, nullptr) && IsGood(previous);
    bool written = false;
    // One failure, one line: the reason goes to the caller's message, not to a log line of
    // its own as well.
    std::string reason;
    if (!slot.isFile) {
        if (hasPrevious) PlayerPrefs::SetString(BackupName(slot), previous);
        PlayerPrefs::SetString(slot.name, text);
        written = PlayerPrefs::Save(&reason);
    } else {
        // The old file stays in place until the new one is complete, so a failed backup only
        // costs the backup.
        std::string backupError;
        const bool backedUp = !hasPrevious || AtomicFile::Write(BackupName(slot), previous, &backupError);
        written = AtomicFile::Write(slot.name, text, &reason);
        if (written && !backedUp) {
            engine::Debug::LogWarning(fmt::format("PlayerSave >> Backup not written: {}", backupError));
        }
        // The other preferences go to the same disk; when the save itself failed, its line
        // already tells, and the preferences stay pending for the next flush.
        std::string flushError;
        if (!PlayerPrefs::Save(&flushError) && written && PlayerPrefs::IsPersistent()) {
            engine::Debug::LogError("PlayerPrefs: " + flushError);
        }
    }
    if (written) lastGood_ = text;
    if (!written && error != nullptr) *error = std::move(reason);
    return written;
}

bool SaveTextStore::Keep(const Slot& slot, const std::string& name, const std::string& text) {
    if (slot.isFile) return AtomicFile::Write(name, text);
    // Saves a flush when the same text is kept again, such as an unreadable slot met at every
    // start.
    if (PlayerPrefs::HasKey(name) && PlayerPrefs::GetString(name) == text) return true;
    PlayerPrefs::SetString(name, text);
    return PlayerPrefs::Save();
}

bool SaveTextStore::KeepNewer(const Slot& slot, const std::string& text) {
    return Keep(slot, NewerName(slot), text);
}

SaveTextStore::ReadResult SaveTextStore::Read(const Slot& slot, const Apply& apply) {
    ReadResult result;
    std::string text;
    if (!ReadText(slot, slot.name, text, &result.mainError)) {
        if (result.mainError.empty()) result.mainError = "no save text, only the backup";
    } else if (apply(text, &result.mainError)) {
        lastGood_ = std::move(text);
        lastBad_.reset();
        result.source = Source::main;
        return result;
    } else {
        result.keptCorrupt = Keep(slot, CorruptName(slot), text);
        lastBad_ = std::move(text);
    }

    std::string backup;
    // hasBackup is also false for a backup file that exists but cannot be read; backupError is
    // then where the reason goes.
    result.hasBackup = ReadText(slot, BackupName(slot), backup, &result.backupError);
    if (result.hasBackup && apply(backup, &result.backupError)) {
        result.source = Source::backup;
        result.backupError.clear();
    }
    return result;
}

SaveTextStore::Aside SaveTextStore::TakeAside(const Slot& slot) {
    Aside aside;
    std::string text;
    if (ReadText(slot, slot.name, text, nullptr)) aside.main = text;
    if (ReadText(slot, BackupName(slot), text, nullptr)) aside.backup = text;
    if (ReadText(slot, CorruptName(slot), text, nullptr)) aside.corrupt = text;
    if (ReadText(slot, RemovedName(slot), text, nullptr)) aside.removed = text;
    if (ReadText(slot, RemovedBackupName(slot), text, nullptr)) aside.removedBackup = text;
    return aside;
}

bool SaveTextStore::RestoreAside(const Slot& slot, const Aside& aside) {
    bool kept = true;
    // A text found now wins over one set aside earlier. With two wipes and no save between them,
    // the second finds no main text, only the removed one, and writes that back instead of losing
    // it.
    const auto& main = aside.main ? aside.main : aside.removed;
    const auto& backup = aside.backup ? aside.backup : aside.removedBackup;
    // Keep stands before && so that one failed write does not skip the ones after it.
    if (main) kept = Keep(slot, RemovedName(slot), *main) && kept;
    if (backup) kept = Keep(slot, RemovedBackupName(slot), *backup) && kept;
    if (aside.corrupt) kept = Keep(slot, CorruptName(slot), *aside.corrupt) && kept;
    return kept;
}

void SaveTextStore::ForgetCompanions(const Slot& slot) {
    lastGood_.reset();
    lastBad_.reset();
    // In preferences mode the companion keys stay and only the remembered texts are dropped.
    if (!slot.isFile) return;
    AtomicFile::Remove(BackupName(slot));
    AtomicFile::Remove(CorruptName(slot));
    AtomicFile::Remove(NewerName(slot));
}
